/*
 * Reaches the body and transform through the hit collider, giving null for a miss.
 */
#include "engine/physics/RaycastHit.hpp"

#include "engine/physics/Collider.hpp"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

}  // namespace engine
