/*
 * Triggers the swim in OnAdd, arms the exit check in Start, and then moves the racer each Update,
 * swimming or climbing out.
 */
#include "game/runner/behaviours/PoolBehaviour.hpp"

#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/behaviours/RacerAnimations.hpp"

namespace splice {

void PoolBehaviour::OnAdd(DummyController& /*contoller*/) {
    if (DummyAnimator* animator = Animator()) {
        animator->SetTrigger(RacerAnimations::InSwiming);
    }
}

void PoolBehaviour::Start() {
    statePool = StatePool::InPool;
}

void PoolBehaviour::Update() {
    DummyController* controller = Contoller();
    if (!controller) {
        return;
    }
    // Requires InPool, so the exit trigger fires once per Start. It runs before the move, so a
    // step that comes within edgeLenght is noticed on the next Update.
    if (statePool == StatePool::InPool && NearTheEnd(edgeLenght)) {
        statePool = StatePool::OutPool;
        if (DummyAnimator* animator = Animator()) {
            animator->SetTrigger(RacerAnimations::OutSwiming);
        }
    }
    const glm::vec3 v = controller->TargetVelocity();
    Advance(v.x, 0.0f, v.z);
    Tilt();
}

}  // namespace splice
