/*
 * Fades into the run on Start, then each Update moves the racer by its target velocity less the
 * belt's pull.
 */
#include "game/runner/behaviours/TravolatorBehaviour.hpp"

#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/behaviours/RacerAnimations.hpp"

namespace splice {

void TravolatorBehaviour::Start() {
    if (DummyAnimator* animator = Animator()) {
        animator->CrossFadeState(RacerAnimations::RunningState, kRunFadeSeconds, 0);
    }
}

void TravolatorBehaviour::Update() {
    DummyController* controller = Contoller();
    if (!controller) {
        return;
    }
    const glm::vec3 v = controller->TargetVelocity();
    // Only the forward part is reduced; steering keeps its full rate. A speed of 5 with minusSpeed
    // 2 advances at 3.
    Advance(v.x, 0.0f, v.z - minusSpeed);
}

}  // namespace splice
