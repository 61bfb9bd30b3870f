/*
 * Drives the climb in two phases: Start rewinds to Climb, Update advances and switches to OutClimb
 * near the end, and Stop calls Play on the animator.
 */
#include "game/runner/behaviours/ClimbingWallBehaviour.hpp"

#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/behaviours/RacerAnimations.hpp"

namespace splice {

void ClimbingWallBehaviour::Start() {
    state = State::Climb;
    if (DummyAnimator* animator = Animator()) {
        animator->SetTrigger(RacerAnimations::InClimbing);
    }
    if (DummyController* controller = Contoller()) {
        controller->ResetTill();
    }
}

void ClimbingWallBehaviour::Update() {
    DummyController* controller = Contoller();
    if (!controller) {
        return;
    }
    const glm::vec3 v = controller->TargetVelocity();
    if (state == State::Climb) {
        Advance(v.x, 0.0f, v.z);
        // Checked after the move, so the frame that reaches the edge still used the racer's speed;
        // kOutClimbSpeed takes over on the next Update. Leaving Climb here keeps the trigger to
        // one firing per Start.
        if (NearTheEnd(edgeLenght)) {
            state = State::OutClimb;
            if (DummyAnimator* animator = Animator()) {
                animator->SetTrigger(RacerAnimations::OutClimbing);
            }
        }
    } else {
        Advance(v.x, 0.0f, kOutClimbSpeed);
    }
}

void ClimbingWallBehaviour::Stop() {
    if (DummyAnimator* animator = Animator()) {
        animator->Play();
    }
}

}  // namespace splice
