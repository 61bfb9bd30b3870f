/*
 * Carries the racer forward at its target velocity, setting the fly trigger in Start and the
 * landing trigger once from Update.
 */
#include "game/runner/behaviours/FlyBehaviour.hpp"

#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/behaviours/RacerAnimations.hpp"

namespace splice {

void FlyBehaviour::Start() {
    state = State::In;
    if (DummyAnimator* animator = Animator()) {
        animator->SetTrigger(RacerAnimations::InFly);
    }
}

void FlyBehaviour::Update() {
    DummyController* controller = Contoller();
    if (!controller) {
        return;
    }
    const glm::vec3 v = controller->TargetVelocity();
    Advance(v.x, 0.0f, v.z);
    Tilt();
    // Tested after this frame's move. Going to Out stops the trigger being set again on later
    // frames, while the movement carries on unchanged.
    if (state == State::In && NearTheEnd(threshold)) {
        if (DummyAnimator* animator = Animator()) {
            animator->SetTrigger(RacerAnimations::OutFly);
        }
        state = State::Out;
    }
}

}  // namespace splice
