#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A local-to-world pose for a path: scale, then rotate, then translate.
struct PathTransform {
    glm::vec3 position{0.0f};
    glm::quat rotation = glm::identity<glm::quat>();
    glm::vec3 scale{1.0f};

    glm::mat4 ToMatrix() const;
};

}  // namespace engine
