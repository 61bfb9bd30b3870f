#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/ShaderProperty.hpp"

namespace engine {

enum class ShaderValueType { Float, Int, Vec2, Vec3, Vec4, Sampler };

// A uniform of the shader source whose name starts with '_', with its declared default:
//   uniform vec4 _Tint; // default 1 1 1 1
struct ShaderPropertyDecl {
    PropertyId id = 0;
    std::string name;
    ShaderValueType type = ShaderValueType::Float;
    glm::vec4 defaultValue{0.0f};
};

// One GLSL source holding both stages between "#ifdef VERTEX" and "#ifdef FRAGMENT". The code
// puts "#version 330 core" or "#version 300 es" (with precision) and the stage define in
// front, so one source serves desktop GL and GL ES. Compiled on first use.
// Engine uniforms (set by the renderer) start with "u_", vertex inputs with "a_".
// Variants of one source, each its own program made on first use:
//  - a source that samples its main texture only "#ifndef NO_MAIN_TEX" has one without it
//    (Untextured()), for materials that set no _MainTex: sampling a plain white texture costs a
//    software rasteriser as much as the rest of a simple surface shader;
//  - a source with the line "#pragma instancing" (its vertex stage places the surface with
//    EmitSurface only) has one compiled with INSTANCED (Instanced()), which takes the model
//    and normal matrices per instance from a_InstanceModel / a_InstanceNormal.
class Shader {
public:
    Shader(std::string name, std::string source);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& name() const { return name_; }
    // Small and unique per shader, for draw sort keys.
    unsigned sortId() const { return sortId_; }
    // New source: declarations are read again and the program is rebuilt on next use.
    void SetSource(std::string source);
    const std::vector<ShaderPropertyDecl>& properties() const { return properties_; }
    const ShaderPropertyDecl* FindProperty(PropertyId id) const;
    bool Declares(PropertyId id) const { return FindProperty(id) != nullptr; }
    // The complete text of a stage as the GL compiler gets it.
    std::string StageSource(bool vertex, bool es) const;
    // The program to draw with when no main texture is set, or for many instances at once:
    // this shader's variant when its source has one, else this shader. Variants combine
    // (Untextured()->Instanced() samples nothing and draws instances); all of them belong to
    // the shader made from the source.
    Shader* Untextured() { return base_->Variant(flags_ | kUntextured); }
    Shader* Instanced() { return base_->Variant(flags_ | kInstanced); }
    bool instanced() const { return (flags_ & kInstanced) != 0; }

    // ---- GL side (engine/render only) ----
    struct Builtins {
        int viewProj = -1, model = -1, normalMatrix = -1, cameraPos = -1, lightDir = -1,
            lightColor = -1, ambient = -1, fogColor = -1, fogParams = -1, time = -1,
            invViewProj = -1, screenSize = -1, cameraForward = -1;
    };
    struct Slot {
        PropertyId id;
        ShaderValueType type;
        int location;
        int unit;  // texture unit of a sampler, else -1
        glm::vec4 defaultValue;
    };
    // Compiles on first call (errors are logged once). False when it cannot be used.
    bool Use();
    bool failed() const { return failed_; }
    const Builtins& builtins() const { return builtins_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const Slot* FindSlot(PropertyId id) const;
    // Lets the renderer set per-camera uniforms once per program per camera.
    unsigned cameraStamp = 0;

private:
    void ParseDeclarations();
    void ReleaseProgram();
    bool Compile();

    std::string name_;
    unsigned sortId_;
    std::string source_;
    static constexpr unsigned kUntextured = 1, kInstanced = 2;
    Shader* Variant(unsigned flags);
    unsigned SupportedVariants() const;

    std::string defines_;  // put after the stage define
    Shader* base_ = this;  // the shader of the source, which owns the variants
    unsigned flags_ = 0;
    std::unique_ptr<Shader> variants_[3];  // by flags - 1
    std::vector<ShaderPropertyDecl> properties_;
    unsigned program_ = 0;
    unsigned generation_ = 0;
    bool failed_ = false;
    unsigned failedGeneration_ = 0;
    Builtins builtins_;
    std::vector<Slot> slots_;
};

}  // namespace engine
