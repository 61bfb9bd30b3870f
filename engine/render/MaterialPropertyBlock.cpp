/*
 * Stores properties in a flat list searched linearly by id, with at most one entry per id. Setters
 * go through Slot, which finds or appends the entry; getters go through Find and return a zero
 * value or null when it is absent.
 */
#include "engine/render/MaterialPropertyBlock.hpp"

#include "engine/render/Texture.hpp"

namespace engine {

const PropertyValue* MaterialPropertyBlock::Find(PropertyId id) const {
    for (const PropertyValue& value : values_) {
        if (value.id == id) {
            return &value;
        }
    }
    return nullptr;
}

// Reusing a slot changes its type but not its old contents; the caller then writes the member it
// needs. The reference holds only until the next append, which may move the list.
PropertyValue& MaterialPropertyBlock::Slot(PropertyId id, PropertyType type) {
    for (PropertyValue& value : values_) {
        if (value.id == id) {
            value.type = type;
            return value;
        }
    }
    PropertyValue& added = values_.emplace_back();
    added.id = id;
    added.type = type;
    return added;
}

void MaterialPropertyBlock::SetFloat(PropertyId id, float value) {
    Slot(id, PropertyType::Float).value = glm::vec4(value, 0.0f, 0.0f, 0.0f);
}

void MaterialPropertyBlock::SetColor(PropertyId id, const glm::vec4& color) {
    Slot(id, PropertyType::Color).value = color;
}

void MaterialPropertyBlock::SetVector(PropertyId id, const glm::vec4& vector) {
    Slot(id, PropertyType::Vector).value = vector;
}

void MaterialPropertyBlock::SetTexture(PropertyId id, Texture* texture) {
    Slot(id, PropertyType::Texture).texture = Ref<Texture>(texture);
}

// Does not check the type, so reading a colour as a float gives its x component.
float MaterialPropertyBlock::GetFloat(PropertyId id) const {
    const PropertyValue* value = Find(id);
    return value ? value->value.x : 0.0f;
}

glm::vec4 MaterialPropertyBlock::GetColor(PropertyId id) const {
    const PropertyValue* value = Find(id);
    return value ? value->value : glm::vec4(0.0f);
}

Texture* MaterialPropertyBlock::GetTexture(PropertyId id) const {
    const PropertyValue* value = Find(id);
    return value ? value->texture.Get() : nullptr;
}

}  // namespace engine
