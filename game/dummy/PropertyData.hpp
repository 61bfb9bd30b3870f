#pragma once

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "game/dummy/PropertyModifier.hpp"

namespace splice {

// One ability (for example "FlySpeed"): the modifier every dummy gets on a segment that uses it.
class PropertyData : public engine::DataAsset {
public:
    PropertyModifier defaultValue;

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "defaultValue", defaultValue);
    }
};

}  // namespace splice
