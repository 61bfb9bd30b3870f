#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace splice {

// A coin flying to the currency counter; `_body` is the visible part that scatters and gathers
// while the coin itself travels.
class ItemCollect : public engine::Component {
public:
    ItemCollect() { receivesTicks_ = false; }

    engine::Ref<engine::GameObject> _body;

    engine::GameObject* Body() const { return _body ? _body.Get() : gameObject(); }

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_body", _body); }
};

}  // namespace splice
