// The GL side of Mesh: an interleaved vertex buffer (position, normal, UV, colour), an index
// buffer and a vertex array, uploaded when the mesh changed since the last draw.
#include <algorithm>

#include "engine/render/GlApi.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/VertexLayout.hpp"

namespace engine {

// Object names belong to the context that made them, so they are deleted only while that context
// generation is current. The state is reset in either case, which makes the next BindForDraw
// create new objects.
void Mesh::ReleaseGpu() {
    if (gpu_.vao != 0 && gl::Loaded() && gpu_.generation == gl::ContextGeneration()) {
        gl::DeleteVertexArrays(1, &gpu_.vao);
        gl::DeleteBuffers(1, &gpu_.vbo);
        gl::DeleteBuffers(1, &gpu_.ibo);
    }
    gpu_ = GpuState{};
}

// On true the vertex array is left bound, ready for the draw call; on false there is nothing to
// draw or no GL.
bool Mesh::BindForDraw() const {
    if (positions_.empty() || indices_.empty() || !gl::Loaded()) {
        return false;
    }
    if (gpu_.vao == 0 || gpu_.generation != gl::ContextGeneration()) {
        // After a context change the old names mean nothing here, so they are forgotten, not
        // deleted.
        gpu_ = GpuState{};
        gpu_.generation = gl::ContextGeneration();
        gl::GenVertexArrays(1, &gpu_.vao);
        gl::GenBuffers(1, &gpu_.vbo);
        gl::GenBuffers(1, &gpu_.ibo);
        // The vertex array must be bound first: it records the index buffer binding, and the
        // attribute setup captures the vertex buffer bound at that time.
        gl::BindVertexArray(gpu_.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, gpu_.vbo);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_.ibo);
        VertexLayout::EnableStandardAttributes();
    } else {
        gl::BindVertexArray(gpu_.vao);
    }
    if (gpu_.uploadedVersion != version_) {
        const size_t count = positions_.size();
        staging_.resize(count * VertexLayout::kFloatsPerVertex);
        float* out = staging_.data();
        for (size_t i = 0; i < count; ++i) {
            const glm::vec3& p = positions_[i];
            // Missing attributes get defaults: zero normal, zero UV and white, so shorter arrays
            // are never read past their end.
            const glm::vec3 n = i < normals_.size() ? normals_[i] : glm::vec3(0.0f);
            const glm::vec2 uv = i < uvs_.size() ? uvs_[i] : glm::vec2(0.0f);
            const glm::vec4 c = i < colors_.size() ? colors_[i] : glm::vec4(1.0f);
            const float vertex[VertexLayout::kFloatsPerVertex] = {p.x,  p.y,  p.z, n.x, n.y, n.z,
                                                                  uv.x, uv.y, c.x, c.y, c.z, c.w};
            std::copy(vertex, vertex + VertexLayout::kFloatsPerVertex, out);
            out += VertexLayout::kFloatsPerVertex;
        }
        const GLenum usage = dynamic_ ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        // The array buffer binding is not part of the vertex array, so it is bound again; the
        // index buffer comes with it.
        gl::BindBuffer(GL_ARRAY_BUFFER, gpu_.vbo);
        const auto vertexBytes = static_cast<GLsizeiptr>(staging_.size() * sizeof(float));
        // A dynamic mesh that fits rewrites the front of its buffer: 120 vertices in room for 400
        // leave the other 280 stale, which the draw must not index.
        if (count > gpu_.vertexCapacity || !dynamic_) {
            gl::BufferData(GL_ARRAY_BUFFER, vertexBytes, staging_.data(), usage);
            gpu_.vertexCapacity = count;
        } else {
            gl::BufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, staging_.data());
        }
        const auto indexBytes = static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t));
        if (indices_.size() > gpu_.indexCapacity || !dynamic_) {
            gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices_.data(), usage);
            gpu_.indexCapacity = indices_.size();
        } else {
            gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices_.data());
        }
        gpu_.uploadedVersion = version_;
        if (!dynamic_) {
            // A static mesh is uploaded once; only meshes changed every frame reuse the buffer.
            staging_ = std::vector<float>();
        }
    }
    return true;
}

}  // namespace engine
