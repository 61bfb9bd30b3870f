/*
 * Sets the rope trigger in OnAdd, arms the exit check in Start, and walks the racer along in
 * Update, without the Tilt call used on the road.
 */
#include "game/runner/behaviours/RopeBehaviour.hpp"

#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/behaviours/RacerAnimations.hpp"

namespace splice {

void RopeBehaviour::OnAdd(DummyController& /*contoller*/) {
    if (DummyAnimator* animator = Animator()) {
        animator->SetTrigger(RacerAnimations::InTightRope);
    }
}

void RopeBehaviour::Start() {
    stateRope = StateRope::InRope;
}

void RopeBehaviour::Update() {
    DummyController* controller = Contoller();
    if (!controller) {
        return;
    }
    if (stateRope == StateRope::InRope && NearTheEnd(edgeLenght)) {
        stateRope = StateRope::OutRope;
        if (DummyAnimator* animator = Animator()) {
            animator->SetTrigger(RacerAnimations::OutTightRope);
        }
    }
    const glm::vec3 v = controller->TargetVelocity();
    // With a target speed of 3, a minusSpeed of 1 gives 2 forwards and a minusSpeed of 4 gives 1
    // backwards.
    Advance(v.x, 0.0f, v.z - minusSpeed);
}

}  // namespace splice
