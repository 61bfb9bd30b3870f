#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Object.hpp"
#include "engine/render/ShaderProperty.hpp"

namespace engine {

class Texture;

enum class PropertyType : unsigned char { Float, Color, Vector, Texture };

struct PropertyValue {
    PropertyId id = 0;
    PropertyType type = PropertyType::Float;
    glm::vec4 value{0.0f};  // a float is value.x
    Ref<Texture> texture;
};

// A small set of named values: a material's own values, or a renderer's overrides that
// leave the shared material untouched. Setting an existing property does not allocate.
class MaterialPropertyBlock {
public:
    void SetFloat(PropertyId id, float value);
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(PropertyId id, const glm::vec4& color);
    void SetVector(PropertyId id, const glm::vec4& vector);
    void SetTexture(PropertyId id, Texture* texture);

    // Defaults when absent: 0, black, zero, null.
    float GetFloat(PropertyId id) const;
    int GetInt(PropertyId id) const { return static_cast<int>(GetFloat(id)); }
    glm::vec4 GetColor(PropertyId id) const;
    glm::vec4 GetVector(PropertyId id) const { return GetColor(id); }
    Texture* GetTexture(PropertyId id) const;
    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }

    // Name forms, for set-up code (they hash the name).
    void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
    void SetInt(std::string_view name, int v) { SetInt(PropertyToID(name), v); }
    void SetColor(std::string_view name, const glm::vec4& v) { SetColor(PropertyToID(name), v); }
    void SetVector(std::string_view name, const glm::vec4& v) { SetVector(PropertyToID(name), v); }
    void SetTexture(std::string_view name, Texture* t) { SetTexture(PropertyToID(name), t); }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    glm::vec4 GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    glm::vec4 GetVector(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Texture* GetTexture(std::string_view name) const { return GetTexture(PropertyToID(name)); }
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }

    void Clear() { values_.clear(); }
    bool isEmpty() const { return values_.empty(); }
    const std::vector<PropertyValue>& values() const { return values_; }

private:
    const PropertyValue* Find(PropertyId id) const;
    PropertyValue& Slot(PropertyId id, PropertyType type);

    std::vector<PropertyValue> values_;
};

}  // namespace engine
