/*
 * Shared helpers through which the behaviour kinds reach the racer they run on. They all start
 * from the controller set by SetContoller and pass a missing link on as null, 0 or false. Advance
 * feeds movement rates in, while Tilt and NearTheEnd read the resulting motion back.
 */
#include "game/runner/DummyBehaviour.hpp"

#include "engine/core/World.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"

namespace splice {

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

}  // namespace

void DummyBehaviour::OnRemove(DummyController& /*contoller*/) {}

PathMovement* DummyBehaviour::Movement() const {
    return contoller_ ? contoller_->Movement() : nullptr;
}

DummyAnimator* DummyBehaviour::Animator() const {
    splice::Dummy* body = contoller_ ? contoller_->Dummy() : nullptr;
    return body ? body->DummyAnimator() : nullptr;
}

float DummyBehaviour::DeltaTime() const {
    engine::World* world = contoller_ ? contoller_->world() : nullptr;
    return world ? world->time().deltaTime() : 0.0f;
}

void DummyBehaviour::Advance(float xRate, float yRate, float distanceRate) const {
    if (PathMovement* movement = Movement()) {
        movement->InputDelta(xRate, yRate, distanceRate);
    }
}

void DummyBehaviour::Tilt() const {
    PathMovement* movement = Movement();
    if (movement && contoller_) {
        contoller_->DummyTill(movement->SmoothLocalVelocity(), kForward);
    }
}

bool DummyBehaviour::NearTheEnd(float margin) const {
    PathMovement* movement = Movement();
    PathSegment* segment = movement ? movement->CurrentPath() : nullptr;
    // The comparison is strict: with a modified length of 30 and a margin of 2, a distance of 28
    // is still false and 28.1 is true.
    return segment && movement->distance > segment->GetModifyLength() - margin;
}

}  // namespace splice
