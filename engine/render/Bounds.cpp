#include "engine/render/Bounds.hpp"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    const glm::vec3 center4 = glm::vec3(matrix * glm::vec4(center, 1.0f));
    glm::vec3 extentsOut(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            extentsOut[row] += std::abs(matrix[column][row]) * extents[column];
        }
    }
    return Bounds{center4, extentsOut};
}

}  // namespace engine
