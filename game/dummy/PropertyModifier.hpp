#pragma once

#include "engine/assets/FieldVisitor.hpp"

namespace splice {

// What an ability modifier acts on.
enum class PropertyType : int { Speed = 0, Damage = 1, Fighting = 2 };

// How a modifier was meant to combine; the game only tells Default from the rest.
enum class PropertyModifierType : int { Default = 0, Mul = 1, Div = 2, Add = 3, Sub = 4 };

class IPropertyModifier {
public:
    virtual ~IPropertyModifier() = default;
    virtual int Id() const = 0;
    virtual splice::PropertyType PropertyType() const = 0;
    virtual float Value() const = 0;
    virtual PropertyModifierType ModifactorType() const = 0;
};

// An ability modifier authored inside data assets.
class PropertyModifier : public IPropertyModifier {
public:
    int id = 0;  // set at run time: the instance id of whatever put the modifier in place
    splice::PropertyType propertyType = splice::PropertyType::Speed;
    float value = 1.0f;
    PropertyModifierType modifactorType = PropertyModifierType::Mul;

    int Id() const override { return id; }
    splice::PropertyType PropertyType() const override { return propertyType; }
    float Value() const override { return value; }
    PropertyModifierType ModifactorType() const override { return modifactorType; }

    PropertyModifier Clone() const { return *this; }

    virtual void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "propertyType", propertyType);
        engine::Field(v, "value", value);
        engine::Field(v, "modifactorType", modifactorType);
    }
};

}  // namespace splice
