#pragma once

#include <memory>
#include <string>

#include "engine/assets/DataAsset.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {

class Shader;

enum class BlendMode { Opaque, Transparent, Additive };
enum class CullMode { Back, Front, Off };

// A shader and its values. Authored as a data asset:
//   {"type": "Material", "name": "FlaskLiquid", "fields": {
//      "shader": "liquid", "blend": "opaque", "cull": "off",
//      "floats": [{"name": "_FillAmount", "value": 0.5}],
//      "colors": [{"name": "_Tint", "value": [1, 0.3, 0.5, 1]}],
//      "vectors": [...], "textures": [{"name": "_MainTex", "texture": "Checker"}]}}
// A value the material does not set reads as the shader's declared default when drawn.
// Shared materials belong to the asset database; per-renderer copies come from
// RendererComponent::material().
class Material final : public DataAsset {
public:
    explicit Material(std::string name = "Material", std::string shaderName = "lit");

    // A copy with the same shader, state and values.
    std::unique_ptr<Material> Clone(std::string name = {}) const;
    void CopyPropertiesFrom(const Material& other);

    const std::string& shaderName() const { return shaderName_; }
    void SetShader(std::string shaderName);
    // The shader, read from content on first use (never null).
    Shader* shader() const;

    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    // Draw order bucket; 0 takes 2000 for opaque and 3000 for blended materials.
    int renderQueue = 0;
    int effectiveRenderQueue() const;
    bool isTransparent() const { return blend != BlendMode::Opaque; }

    void SetFloat(PropertyId id, float value) { values_.SetFloat(id, value); }
    void SetInt(PropertyId id, int value) { values_.SetInt(id, value); }
    void SetColor(PropertyId id, const glm::vec4& value) { values_.SetColor(id, value); }
    void SetVector(PropertyId id, const glm::vec4& value) { values_.SetVector(id, value); }
    void SetTexture(PropertyId id, Texture* texture) { values_.SetTexture(id, texture); }
    // Unset values read as the shader's declared default.
    float GetFloat(PropertyId id) const;
    int GetInt(PropertyId id) const { return static_cast<int>(GetFloat(id)); }
    glm::vec4 GetColor(PropertyId id) const;
    glm::vec4 GetVector(PropertyId id) const { return GetColor(id); }
    Texture* GetTexture(PropertyId id) const { return values_.GetTexture(id); }
    // Set on the material or declared by its shader.
    bool HasProperty(PropertyId id) const;

    void SetFloat(std::string_view n, float v) { SetFloat(PropertyToID(n), v); }
    void SetInt(std::string_view n, int v) { SetInt(PropertyToID(n), v); }
    void SetColor(std::string_view n, const glm::vec4& v) { SetColor(PropertyToID(n), v); }
    void SetVector(std::string_view n, const glm::vec4& v) { SetVector(PropertyToID(n), v); }
    void SetTexture(std::string_view n, Texture* t) { SetTexture(PropertyToID(n), t); }
    float GetFloat(std::string_view n) const { return GetFloat(PropertyToID(n)); }
    glm::vec4 GetColor(std::string_view n) const { return GetColor(PropertyToID(n)); }
    glm::vec4 GetVector(std::string_view n) const { return GetColor(PropertyToID(n)); }
    Texture* GetTexture(std::string_view n) const { return GetTexture(PropertyToID(n)); }
    bool HasProperty(std::string_view n) const { return HasProperty(PropertyToID(n)); }

    const MaterialPropertyBlock& values() const { return values_; }
    void VisitFields(FieldVisitor& visitor) override;

private:
    std::string shaderName_;
    mutable Shader* shader_ = nullptr;
    MaterialPropertyBlock values_;
};

}  // namespace engine
