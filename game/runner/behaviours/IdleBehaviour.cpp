/*
 * Enters the idle state on layer 0, first clearing any pending Running trigger so it cannot
 * restart the run.
 */
#include "game/runner/behaviours/IdleBehaviour.hpp"

#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/behaviours/RacerAnimations.hpp"

namespace splice {

void IdleBehaviour::Start() {
    if (DummyAnimator* animator = Animator()) {
        animator->ResetTrigger(RacerAnimations::Running);
        animator->PlayState(RacerAnimations::IdleState, 0);
    }
}

}  // namespace splice
