#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Rigidbody;
}

namespace splice {

// One brick of a brick wall, on an object with a Rigidbody (and its collider).
// - On creation the body is made kinematic: the brick holds its place in the wall.
// - Each physics tick it gets an acceleration of `gravity` straight down (which only shows
//   once it is released; the body's own gravity is meant to be off).
// - ApplyForce(force, point, radius) releases it (not kinematic), pushes it with an explosion
//   force of `force` centred at `point` within `radius`, and spins it with an angular impulse
//   of (up + right) x force x (brick x - point x).
// Its spin is kept within maxAngularVelocity (radians per second), as a physics engine's own
// limit would: the impulse grows with the force and the distance along the wall, and a small
// brick would otherwise whirl too fast to be seen.
class WallBrick : public engine::Component {
public:
    float gravity = 9.87f;
    float maxAngularVelocity = 7.0f;
    engine::Ref<engine::Rigidbody> rigidbody;

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "gravity", gravity);
        engine::Field(v, "maxAngularVelocity", maxAngularVelocity);
    }

    void Awake() override;
    void FixedUpdate() override;

    void ApplyForce(float forceValue, const glm::vec3& forcePoint, float forceRadius);
    bool IsReleased() const { return released_; }

private:
    void ClampSpin();

    bool released_ = false;
};

}  // namespace splice
