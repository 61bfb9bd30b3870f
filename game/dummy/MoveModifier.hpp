#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/dummy/PropertyData.hpp"

namespace splice {

// An ability paired with whether it is in use; the runner's result messages keep a list.
struct MoveModifier {
    engine::Ref<PropertyData> propertyData;
    bool isActive = false;

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "propertyData", propertyData);
        engine::Field(v, "isActive", isActive);
    }
};

}  // namespace splice
