// The GL side of Shader: compile, link, uniform locations.
#include "engine/core/Log.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/VertexLayout.hpp"

namespace engine {

namespace {

// The reported length counts the terminating null. At least one character is allocated so that a
// length of 0 still leaves a valid buffer, and returning through c_str() cuts the text at the
// null.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl::GetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.c_str();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    gl::GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    gl::GetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.c_str();
}

// Returns 0 on failure, which GL never uses as a shader name. The log is read before the shader is
// deleted, since it goes with the shader.
GLuint CompileStage(const std::string& name, GLenum stage, const std::string& source) {
    const GLuint shader = gl::CreateShader(stage);
    const char* text = source.c_str();
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader '{0}': the {1} stage does not compile:\n{2}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", ShaderLog(shader));
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Shader::~Shader() {
    ReleaseProgram();
}

void Shader::ReleaseProgram() {
    // A program name belongs to the context that made it. After a context change the same number
    // may name another program, so it is then forgotten without being deleted.
    if (program_ != 0 && gl::Loaded() && generation_ == gl::ContextGeneration()) {
        gl::DeleteProgram(program_);
    }
    program_ = 0;
    // Clearing the failure lets a new source be tried in the same context.
    failed_ = false;
    slots_.clear();
}

const Shader::Slot* Shader::FindSlot(PropertyId id) const {
    for (const Slot& slot : slots_) {
        if (slot.id == id) {
            return &slot;
        }
    }
    return nullptr;
}

// Makes the program current, compiling first when there is none or the context has changed. A
// failure is remembered with its context generation, so a broken shader is not compiled again at
// each call; a new generation or ReleaseProgram allows another attempt.
bool Shader::Use() {
    if (!gl::Loaded()) {
        return false;
    }
    if (program_ == 0 || generation_ != gl::ContextGeneration()) {
        if (failed_ && failedGeneration_ == gl::ContextGeneration()) {
            return false;
        }
        if (!Compile()) {
            failed_ = true;
            failedGeneration_ = gl::ContextGeneration();
            return false;
        }
        failed_ = false;
    }
    gl::UseProgram(program_);
    return true;
}

bool Shader::Compile() {
    program_ = 0;
    slots_.clear();
    builtins_ = {};
    const bool es = gl::IsEs();
    // Both stages are compiled before either result is checked, so errors in both are logged in
    // one go.
    const GLuint vertex = CompileStage(name_, GL_VERTEX_SHADER, StageSource(true, es));
    const GLuint fragment = CompileStage(name_, GL_FRAGMENT_SHADER, StageSource(false, es));
    if (vertex == 0 || fragment == 0) {
        if (vertex)
            gl::DeleteShader(vertex);
        if (fragment)
            gl::DeleteShader(fragment);
        return false;
    }
    const GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vertex);
    gl::AttachShader(program, fragment);
    // Attribute locations take effect only at link time, so they must be bound before LinkProgram.
    // They give each program the same vertex layout.
    gl::BindAttribLocation(program, VertexLayout::kPosition, "a_Position");
    gl::BindAttribLocation(program, VertexLayout::kNormal, "a_Normal");
    gl::BindAttribLocation(program, VertexLayout::kUV, "a_UV");
    gl::BindAttribLocation(program, VertexLayout::kColor, "a_Color");
    gl::BindAttribLocation(program, VertexLayout::kInstanceModel, "a_InstanceModel");
    gl::BindAttribLocation(program, VertexLayout::kInstanceNormal, "a_InstanceNormal");
    gl::LinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader '{0}' does not link:\n{1}", name_, ProgramLog(program));
        gl::DeleteProgram(program);
        return false;
    }
    program_ = program;
    generation_ = gl::ContextGeneration();
    // Uniform1i below writes to the current program, so this one must be in use before the sampler
    // units are set.
    gl::UseProgram(program_);
    const auto location = [&](const char* uniform) {
        return gl::GetUniformLocation(program_, uniform);
    };
    // A uniform the linked program lacks gets -1, and GL silently ignores writes to location -1.
    builtins_.viewProj = location("u_ViewProj");
    builtins_.model = location("u_Model");
    builtins_.normalMatrix = location("u_NormalMatrix");
    builtins_.cameraPos = location("u_CameraPos");
    builtins_.cameraForward = location("u_CameraForward");
    builtins_.lightDir = location("u_LightDir");
    builtins_.lightColor = location("u_LightColor");
    builtins_.ambient = location("u_Ambient");
    builtins_.fogColor = location("u_FogColor");
    builtins_.fogParams = location("u_FogParams");
    builtins_.time = location("u_Time");
    builtins_.invViewProj = location("u_InvViewProj");
    builtins_.screenSize = location("u_ScreenSize");
    int nextUnit = 0;
    for (const ShaderPropertyDecl& property : properties_) {
        const int where = location(property.name.c_str());
        if (where < 0) {
            continue;  // declared but optimised away
        }
        Slot slot{property.id, property.type, where, -1, property.defaultValue};
        if (property.type == ShaderValueType::Sampler) {
            // Units go only to samplers that survived linking, in declaration order: of _A, _B and
            // _C with _B optimised away, _A gets unit 0 and _C unit 1.
            slot.unit = nextUnit++;
            gl::Uniform1i(where, slot.unit);
        }
        slots_.push_back(slot);
    }
    return true;
}

}  // namespace engine
