/*
 * Plays each effect in list order, then notifies the fighter found above the dummy; a null dummy
 * makes the whole call do nothing.
 */
#include "game/fight/HitAnimationEventData.hpp"

#include "game/dummy/Dummy.hpp"
#include "game/fight/Fighter.hpp"

namespace splice {

void HitAnimationEventData::OnPlay(Dummy* dummy) {
    if (!dummy) {
        return;
    }
    for (const AnimationFeedback::FXFeedback& feedback : feedbacks) {
        feedback.OnPlay(dummy);
    }
    if (Fighter* fighter = dummy->GetComponentInParent<Fighter>(true)) {
        fighter->OnHitAnimation();
    }
}

}  // namespace splice
