/*
 * Holds a material's shader name, draw state and property values, and exposes them as authored
 * fields. The shader is looked up by name on first use and cached until the name changes. Scalar
 * and colour reads try the material's own values first and then the shader's declared defaults, so
 * a read can trigger that lookup. One VisitFields pass serves visitors that read fields and
 * visitors that replace them: it copies the values into name-keyed lists, shows those to the
 * visitor, then rebuilds the store from them.
 */
#include "engine/render/Material.hpp"

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {

// The three record types carry names instead of ids, since the authored lists identify a property
// by its name.
struct FloatRecord {
    std::string name;
    float value = 0.0f;
    void VisitFields(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "value", value);
    }
};

struct VectorRecord {
    std::string name;
    glm::vec4 value{0.0f};
    void VisitFields(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "value", value);
    }
};

struct TextureRecord {
    std::string name;
    Ref<Texture> texture;
    void VisitFields(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "texture", texture);
    }
};

template <typename E>
struct EnumName {
    E value;
    const char* name;
};

// Entries stand in enum order because the error message in VisitEnum indexes the table by the
// enum's value.
constexpr EnumName<BlendMode> kBlendNames[] = {{BlendMode::Opaque, "opaque"},
                                               {BlendMode::Transparent, "transparent"},
                                               {BlendMode::Additive, "additive"}};
constexpr EnumName<CullMode> kCullNames[] = {
    {CullMode::Back, "back"}, {CullMode::Front, "front"}, {CullMode::Off, "off"}};

// Shows an enum to the visitor as text. The current value's name goes in; if the visitor leaves it
// alone, the same entry matches again and nothing changes. Unknown text, say "glass" for an opaque
// blend, logs the allowed names and keeps opaque.
template <typename E, size_t N>
void VisitEnum(FieldVisitor& v, std::string_view field, E& value, const EnumName<E> (&names)[N],
               const std::string& owner) {
    std::string text;
    for (const auto& entry : names) {
        if (entry.value == value) {
            text = entry.name;
        }
    }
    Field(v, field, text);
    for (const auto& entry : names) {
        if (text == entry.name) {
            value = entry.value;
            return;
        }
    }
    std::string allowed;
    for (const auto& entry : names) {
        allowed += allowed.empty() ? entry.name : std::string(", ") + entry.name;
    }
    Log::Error("Material '{0}': {1} '{2}' is not one of {3}; kept '{4}'", owner, field, text,
               allowed, names[static_cast<int>(value)].name);
}

}  // namespace

Material::Material(std::string name, std::string shaderName)
    : DataAsset(std::move(name)), shaderName_(std::move(shaderName)) {}

std::unique_ptr<Material> Material::Clone(std::string name) const {
    auto copy =
        std::make_unique<Material>(name.empty() ? this->name() : std::move(name), shaderName_);
    copy->CopyPropertiesFrom(*this);
    return copy;
}

// The cached shader pointer travels with its name, so the copy needs no new lookup. The asset's
// own name stays as it was.
void Material::CopyPropertiesFrom(const Material& other) {
    shaderName_ = other.shaderName_;
    shader_ = other.shader_;
    blend = other.blend;
    cull = other.cull;
    depthWrite = other.depthWrite;
    renderQueue = other.renderQueue;
    values_ = other.values_;
}

void Material::SetShader(std::string shaderName) {
    shaderName_ = std::move(shaderName);
    // Without this reset, shader() would go on returning the shader of the old name.
    shader_ = nullptr;
}

Shader* Material::shader() const {
    if (!shader_) {
        shader_ = ShaderLibrary::Global().Find(shaderName_);
    }
    return shader_;
}

// Zero and negative queues both count as unset: an additive material with 0 gets 3000, while an
// explicit 2450 is returned unchanged.
int Material::effectiveRenderQueue() const {
    if (renderQueue > 0) {
        return renderQueue;
    }
    return isTransparent() ? 3000 : 2000;
}

// Presence decides, not the value: a float explicitly set to 0 returns 0 even if the shader
// declares another default.
float Material::GetFloat(PropertyId id) const {
    if (values_.HasProperty(id)) {
        return values_.GetFloat(id);
    }
    const ShaderPropertyDecl* declared = shader()->FindProperty(id);
    return declared ? declared->defaultValue.x : 0.0f;
}

glm::vec4 Material::GetColor(PropertyId id) const {
    if (values_.HasProperty(id)) {
        return values_.GetColor(id);
    }
    const ShaderPropertyDecl* declared = shader()->FindProperty(id);
    return declared ? declared->defaultValue : glm::vec4(0.0f);
}

bool Material::HasProperty(PropertyId id) const {
    return values_.HasProperty(id) || shader()->Declares(id);
}

void Material::VisitFields(FieldVisitor& visitor) {
    std::string shaderName = shaderName_;
    Field(visitor, "shader", shaderName);
    // An unchanged name skips SetShader, which keeps the cached shader.
    if (shaderName != shaderName_) {
        SetShader(shaderName);
    }
    VisitEnum(visitor, "blend", blend, kBlendNames, name());
    VisitEnum(visitor, "cull", cull, kCullNames, name());
    Field(visitor, "depthWrite", depthWrite);
    Field(visitor, "renderQueue", renderQueue);

    // The values as authored lists; read back into the id-keyed store afterwards.
    std::vector<FloatRecord> floats;
    std::vector<VectorRecord> colors, vectors;
    std::vector<TextureRecord> textures;
    for (const PropertyValue& value : values_.values()) {
        const std::string& propertyName = PropertyName(value.id);
        switch (value.type) {
            case PropertyType::Float:
                floats.push_back({propertyName, value.value.x});
                break;
            case PropertyType::Color:
                colors.push_back({propertyName, value.value});
                break;
            case PropertyType::Vector:
                vectors.push_back({propertyName, value.value});
                break;
            case PropertyType::Texture:
                textures.push_back({propertyName, value.texture});
                break;
        }
    }
    Field(visitor, "floats", floats);
    Field(visitor, "colors", colors);
    Field(visitor, "vectors", vectors);
    Field(visitor, "textures", textures);
    // The lists now hold everything, so the store can be emptied; entries the visitor removed from
    // a list thereby disappear from the material too.
    values_.Clear();
    const auto named = [&](const std::string& propertyName, std::string_view list) {
        if (propertyName.empty()) {
            Log::Error("Material '{0}': an entry of '{1}' has no name; skipped", name(), list);
            return false;
        }
        return true;
    };
    // Lists are applied in a fixed order and a repeated name shares one slot, so a name in both
    // floats and colors ends up as a colour.
    for (const auto& record : floats) {
        if (named(record.name, "floats"))
            values_.SetFloat(record.name, record.value);
    }
    for (const auto& record : colors) {
        if (named(record.name, "colors"))
            values_.SetColor(record.name, record.value);
    }
    for (const auto& record : vectors) {
        if (named(record.name, "vectors"))
            values_.SetVector(record.name, record.value);
    }
    for (const auto& record : textures) {
        if (named(record.name, "textures"))
            values_.SetTexture(record.name, record.texture.Get());
    }
}

}  // namespace engine
