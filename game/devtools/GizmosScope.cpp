/*
 * Saves the static Gizmos matrix and colour and puts them back when the scope ends. Because that
 * state is shared, nested scopes must end in reverse order of creation, or an outer scope's values
 * are overwritten by an inner one's.
 */
#include "game/devtools/GizmosScope.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Gizmos.hpp"

namespace splice {

using engine::Gizmos;

// The initializers copy both values before the body replaces the colour. The matrix is only saved,
// so code inside the scope may change it freely.
GizmosScope::GizmosScope(const glm::vec4& color) : matrix_(Gizmos::matrix), color_(Gizmos::color) {
    Gizmos::color = color;
}

GizmosScope::~GizmosScope() {
    Dispose();
}

void GizmosScope::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    Gizmos::matrix = matrix_;
    Gizmos::color = color_;
}

void GizmosScope::DrawPoint(const glm::vec3& position, float size) {
    const glm::mat4 matrix = Gizmos::matrix;
    const glm::vec4 color = Gizmos::color;
    // The translation applies inside the current matrix: if that already shifts x by 1, a position
    // of (2, 0, 0) draws around x = 3.
    Gizmos::matrix = glm::translate(matrix, position);
    const glm::vec3 origin(0.0f);
    Gizmos::color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    Gizmos::DrawLine(origin, glm::vec3(size, 0.0f, 0.0f));
    Gizmos::DrawLine(origin, glm::vec3(-size, 0.0f, 0.0f));
    Gizmos::color = glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
    Gizmos::DrawLine(origin, glm::vec3(0.0f, size, 0.0f));
    Gizmos::DrawLine(origin, glm::vec3(0.0f, -size, 0.0f));
    Gizmos::color = glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    Gizmos::DrawLine(origin, glm::vec3(0.0f, 0.0f, size));
    Gizmos::DrawLine(origin, glm::vec3(0.0f, 0.0f, -size));
    Gizmos::matrix = matrix;
    Gizmos::color = color;
}

}  // namespace splice
