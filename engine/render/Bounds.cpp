/*
 * Carries boxes through matrices and turns distances into draw-order bands.
 */
#include "engine/render/Bounds.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    const glm::vec3 center4 = glm::vec3(matrix * glm::vec4(center, 1.0f));
    glm::vec3 extentsOut(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Absolute values make the box cover the turned corners: a quarter turn about Z takes
            // extents (1, 2, 3) to (2, 1, 3).
            extentsOut[row] += std::abs(matrix[column][row]) * extents[column];
        }
    }
    return Bounds{center4, extentsOut};
}

std::uint64_t DepthBand(float distance, const Bounds& bounds) {
    const float far = distance + glm::length(bounds.extents);
    // Negated so that NaN also lands in band 0.
    if (!(far > 1.0f)) {
        return 0;
    }
    // Two bands per doubling: a far side at 8 m gives 2 * 3 = 6. The inner limit keeps infinity
    // out of the cast.
    return static_cast<std::uint64_t>(std::min(2.0f * std::log2(std::min(far, 1e9f)), 63.0f));
}

}  // namespace engine
