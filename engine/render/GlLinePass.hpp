#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class GizmoLines;
class Shader;

// Draws a world's debug lines for one camera (GL side of GizmoLines): one vertex buffer made
// at the first draw with room for GizmoLines::kMaxLines and refilled each frame, depth-tested
// without writing depth. An empty list costs nothing.
class GlLinePass {
public:
    GlLinePass();
    ~GlLinePass();
    GlLinePass(const GlLinePass&) = delete;
    GlLinePass& operator=(const GlLinePass&) = delete;

    // Returns the number of lines drawn (0 when the list is empty or GL cannot draw).
    size_t Draw(const GizmoLines& lines, const glm::mat4& viewProj);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec4 color;
    };
    bool EnsureBuffers();

    std::unique_ptr<Shader> shader_;
    std::vector<Vertex> staging_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
