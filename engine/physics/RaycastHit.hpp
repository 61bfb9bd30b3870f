#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Layer masks: bit i stands for layer i.
inline constexpr int kAllLayers = ~0;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, facing the ray's origin
    float distance = 0.0f;   // from the ray's origin to `point`
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace engine
