#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "game/dummy/MorphSocketTarget.hpp"

namespace splice {

// Marks a scene object inside a morph's template as an attachment point of one kind.
class MorphSocket : public engine::Component {
public:
    MorphSocket() { receivesTicks_ = false; }

    MorphSocketTarget type = MorphSocketTarget::None;

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "type", type); }
};

}  // namespace splice
