/*
 * Keeps a brick fixed as a kinematic body until ApplyForce releases it, then applies its own
 * gravity and limits its spin on each physics tick. Without a Rigidbody the brick stays inert.
 */
#include "game/runner/WallBrick.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Transform.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace splice {

void WallBrick::Awake() {
    rigidbody = GetComponent<engine::Rigidbody>();
    if (rigidbody) {
        rigidbody->SetIsKinematic(true);
    }
}

void WallBrick::FixedUpdate() {
    if (!rigidbody) {
        return;
    }
    rigidbody->AddForce(glm::vec3(0.0f, -gravity, 0.0f), engine::ForceMode::Acceleration);
    if (released_) {
        ClampSpin();
    }
}

void WallBrick::ApplyForce(float forceValue, const glm::vec3& forcePoint, float forceRadius) {
    if (!rigidbody) {
        return;
    }
    released_ = true;
    // The body must be dynamic before the pushes below, since a kinematic one does not respond to
    // forces.
    rigidbody->SetIsKinematic(false);
    rigidbody->AddExplosionForce(forceValue, forcePoint, forceRadius);
    const glm::vec3 axis = glm::vec3(0.0f, 1.0f, 0.0f) + glm::vec3(1.0f, 0.0f, 0.0f);
    // The signed offset makes bricks on opposite sides of the hit spin in opposite directions:
    // force 10 at offset 0.5 gives (5, 5, 0), at -0.5 (-5, -5, 0).
    const float lever = transform()->position().x - forcePoint.x;
    rigidbody->AddTorque(axis * (forceValue * lever), engine::ForceMode::Impulse);
    ClampSpin();
}

void WallBrick::ClampSpin() {
    if (maxAngularVelocity <= 0.0f) {
        return;
    }
    const glm::vec3 spin = rigidbody->angularVelocity();
    const float rate = glm::length(spin);
    if (rate > maxAngularVelocity) {
        rigidbody->SetAngularVelocity(spin * (maxAngularVelocity / rate));
    }
}

}  // namespace splice
