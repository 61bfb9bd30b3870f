#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace splice {

// A debug drawing scope: construction saves the gizmo matrix and colour and applies `color`;
// destruction (or Dispose) puts both back.
//
//   { GizmosScope scope(glm::vec4(1, 0, 1, 1)); GizmosScope::DrawPoint(racer, 0.5f); }
class GizmosScope {
public:
    explicit GizmosScope(const glm::vec4& color);
    ~GizmosScope();
    GizmosScope(const GizmosScope&) = delete;
    GizmosScope& operator=(const GizmosScope&) = delete;

    // Restores now; a second call, or the destructor after it, does nothing.
    void Dispose();

    // Six lines of length `size` from `position` in the current matrix: +x and -x red, +y and
    // -y yellow, +z and -z blue. The matrix and colour are as before afterwards.
    static void DrawPoint(const glm::vec3& position, float size);

private:
    glm::mat4 matrix_;
    glm::vec4 color_;
    bool disposed_ = false;
};

}  // namespace splice
