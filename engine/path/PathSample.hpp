#pragma once

#include <glm/vec3.hpp>

namespace engine {

// One entry of a path's arc-length table, in the path's local space.
struct PathSample {
    glm::vec3 point{0.0f};
    glm::vec3 tangent{0.0f, 0.0f, 1.0f};  // unit direction of travel
    glm::vec3 up{0.0f, 1.0f, 0.0f};       // unit, perpendicular to tangent
    float distance = 0.0f;                // along the path from its start
};

// The result of projecting a point onto a path.
struct PathProjection {
    glm::vec3 point{0.0f};    // the closest point on the path
    float distance = 0.0f;    // of that point along the path
    float time = 0.0f;        // distance / Length(), 0 for a path of length 0
    float separation = 0.0f;  // between the queried point and `point`
};

}  // namespace engine
