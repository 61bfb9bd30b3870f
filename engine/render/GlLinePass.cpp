/*
 * Uploads a list of coloured line segments into one streamed vertex buffer and draws it with a
 * small built-in shader. Draw checks that there is work, lets EnsureBuffers create the vertex
 * array and buffer at first use or after the GL context changed, and flattens each line into two
 * vertices in a reused staging vector. Draw leaves its program, blend, cull and depth-write state
 * set, so a caller that caches GL state must forget it afterwards.
 */
#include "engine/render/GlLinePass.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Gizmos.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/VertexLayout.hpp"

namespace engine {

namespace {

constexpr const char* kLineShader = R"(
uniform mat4 u_ViewProj;
#ifdef VERTEX
in vec3 a_Position;
in vec4 a_Color;
out vec4 v_Color;
void main() {
    v_Color = a_Color;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
out vec4 o_Color;
void main() {
    o_Color = v_Color;
}
#endif
)";

}  // namespace

GlLinePass::GlLinePass() : shader_(std::make_unique<Shader>("debug/lines", kLineShader)) {}

// Object names belong to the context that made them. Under a newer generation the same numbers
// could name other objects, so they are deleted only while the generation still matches.
GlLinePass::~GlLinePass() {
    if (gl::Loaded() && vao_ != 0 && generation_ == gl::ContextGeneration()) {
        gl::DeleteBuffers(1, &vbo_);
        gl::DeleteVertexArrays(1, &vao_);
    }
}

bool GlLinePass::EnsureBuffers() {
    if (!gl::Loaded()) {
        return false;
    }
    if (vao_ != 0 && generation_ == gl::ContextGeneration()) {
        return true;
    }
    generation_ = gl::ContextGeneration();
    staging_.reserve(GizmoLines::kMaxLines * 2);
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Storage is allocated once at full size without data. Draw overwrites the front of it with
    // BufferSubData, which must not write past this size.
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(GizmoLines::kMaxLines * 2 * sizeof(Vertex)), nullptr,
                   GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    gl::EnableVertexAttribArray(VertexLayout::kPosition);
    gl::VertexAttribPointer(VertexLayout::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(VertexLayout::kColor);
    gl::VertexAttribPointer(VertexLayout::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(Vertex, color)));
    gl::BindVertexArray(0);
    return true;
}

size_t GlLinePass::Draw(const GizmoLines& lines, const glm::mat4& viewProj) {
    if (lines.empty() || !EnsureBuffers() || !shader_->Use()) {
        return 0;
    }
    // The clamp keeps the upload within the buffer: lines past kMaxLines are left out, and the
    // return value counts only the lines drawn.
    const size_t count = std::min(lines.lines().size(), GizmoLines::kMaxLines);
    staging_.clear();
    for (size_t i = 0; i < count; ++i) {
        const GizmoLine& line = lines.lines()[i];
        staging_.push_back(Vertex{line.from, line.color});
        staging_.push_back(Vertex{line.to, line.color});
    }
    if (shader_->builtins().viewProj >= 0) {
        gl::UniformMatrix4fv(shader_->builtins().viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    }
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size() * sizeof(Vertex)),
                      staging_.data());
    gl::DrawArrays(GL_LINES, 0, static_cast<GLsizei>(staging_.size()));
    gl::BindVertexArray(0);
    return count;
}

}  // namespace engine
