/*
 * Extends the base modifier with a reference to one ability's data asset.
 */
#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/PropertyModifier.hpp"

namespace splice {

// A modifier tied to the ability it modifies.
class PropertyLinkModifier : public PropertyModifier {
public:
    engine::Ref<PropertyData> linkProperty;

    // Hides the base Clone, which is not virtual: called through a PropertyModifier reference,
    // Clone copies the base part and drops linkProperty.
    PropertyLinkModifier Clone() const { return *this; }

    void VisitFields(engine::FieldVisitor& v) override {
        PropertyModifier::VisitFields(v);
        engine::Field(v, "linkProperty", linkProperty);
    }
};

}  // namespace splice
