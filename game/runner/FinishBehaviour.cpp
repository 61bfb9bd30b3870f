/*
 * Plays the configured finish animation when the behaviour starts on a racer, and does nothing
 * when the controller, its dummy, the animator or the state name is missing.
 */
#include "game/runner/FinishBehaviour.hpp"

#include "engine/anim/Animator.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/FinishAnimation.hpp"

namespace splice {

void FinishBehaviour::Start() {
    DummyController* controller = Contoller();
    splice::Dummy* dummy = controller ? controller->Dummy() : nullptr;
    DummyAnimator* animator = dummy ? dummy->DummyAnimator() : nullptr;
    if (animator && !nameAnimation.empty()) {
        PlayFinishState(*animator, engine::Animator::StringToHash(nameAnimation));
    }
}

// The fields are copied by hand, so a field added to the class must be copied here too, or the
// copy keeps its default.
std::unique_ptr<DummyBehaviour> FinishBehaviour::Clone() const {
    auto copy = std::make_unique<FinishBehaviour>();
    copy->SetName(name());
    copy->nameAnimation = nameAnimation;
    return copy;
}

}  // namespace splice
