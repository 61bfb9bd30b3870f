#pragma once

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace splice::VectorUtility {

// The foot of the perpendicular from `point` on the infinite line through `p0` and `p1`.
// `normalize` is the line parameter of the foot (0 at p0, 1 at p1, beyond them below 0 or above
// 1) and `distance` the distance from the foot to `point`. A line of zero length gives p0,
// normalize 0 and the distance from `point` to p0.
inline glm::vec3 ProjectPointLine(const glm::vec3& point, const glm::vec3& p0, const glm::vec3& p1,
                                  float& distance, float& normalize) {
    const glm::vec3 v = p1 - p0;
    const float m = glm::length(v);
    const glm::vec3 u = m > std::numeric_limits<float>::denorm_min() ? v / m : v;
    const float d = glm::dot(u, point - p0);
    normalize = d / m;
    if (std::isnan(normalize)) {
        distance = glm::length(point - p0);
        normalize = 0.0f;
        return p0;
    }
    const glm::vec3 q = p0 + u * d;
    distance = glm::length(q - point);
    return q;
}

}  // namespace splice::VectorUtility
