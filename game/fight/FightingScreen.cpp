/*
 * Shows and hides the fight's screen through animator triggers, the alpha of a canvas group and
 * the active flag of its object. Show and Hide share one tween and kill it first, so the latest
 * call wins. A delayed Hide ends in FinishHide, the same step that an immediate one calls
 * directly.
 */
#include "game/fight/FightingScreen.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/fight/FighterHpBar.hpp"

namespace splice {

void FightingScreen::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "animator", animator);
    engine::Field(v, "playerHpBar", playerHpBar);
    engine::Field(v, "botHpBar", botHpBar);
    engine::Field(v, "superHitButtons", superHitButtons);
    engine::Field(v, "group", group);
    engine::Field(v, "saveButton", saveButton);
    engine::Field(v, "killButton", killButton);
}

// Falls back to the canvas group on this object when none was assigned and keeps it for later
// calls. The result can still be null.
engine::CanvasGroup* FightingScreen::Group() {
    if (!group) {
        group = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    }
    return group.Get();
}

void FightingScreen::SetTrigger(int id) {
    if (animator) {
        animator->SetTrigger(id);
    }
}

void FightingScreen::Show(bool immediately) {
    // This also cancels a delayed Hide, whose completion would otherwise switch the screen off
    // after it was shown again.
    tweener.Kill();
    gameObject()->SetActive(true);
    // The stage switches this container off once a fight is decided, so each new showing has to
    // bring it back.
    if (superHitButtons && !superHitButtons->gameObject()->activeSelf()) {
        superHitButtons->gameObject()->SetActive(true);
    }
    SetTrigger(idShowFightingScreen);
    engine::CanvasGroup* canvasGroup = Group();
    if (!canvasGroup) {
        return;
    }
    if (immediately) {
        canvasGroup->alpha = 1.0f;
        return;
    }
    engine::Ref<engine::CanvasGroup> target(canvasGroup);
    tweener = engine::Tweens::Fade([target] { return target ? target->alpha : 1.0f; },
                                   [target](float a) {
                                       if (target) {
                                           target->alpha = a;
                                       }
                                   },
                                   1.0f, 0.0f);
}

void FightingScreen::Hide(bool immediately) {
    tweener.Kill();
    SetTrigger(idHideFightingScreen);
    if (immediately) {
        FinishHide();
        return;
    }
    // A null group does not end the method here as it does in Show: the callbacks cope with an
    // empty target, and the completion must still deactivate the object.
    engine::CanvasGroup* canvasGroup = Group();
    // Visible for one more second, then gone on the next tween step.
    engine::Ref<engine::CanvasGroup> target(canvasGroup);
    engine::Ref<FightingScreen> self(this);
    tweener = engine::Tweens::Fade([target] { return target ? target->alpha : 0.0f; },
                                   [target](float a) {
                                       if (target) {
                                           target->alpha = a;
                                       }
                                   },
                                   0.0f, 0.0f)
                  .SetDelay(kHideDelay)
                  .OnComplete([self] {
                      // This runs a second later, when the screen may be gone, hence the check.
                      if (self) {
                          self->FinishHide();
                      }
                  });
}

void FightingScreen::FinishHide() {
    if (engine::CanvasGroup* canvasGroup = Group()) {
        canvasGroup->alpha = 0.0f;
    }
    gameObject()->SetActive(false);
}

void FightingScreen::ShowFinishButtons() {
    // The flag is what the stage asks before it accepts a press; the look of the buttons is left
    // to the animator.
    finishShown_ = true;
    SetTrigger(idShowFinish);
}

void FightingScreen::HideFinishButtons() {
    finishShown_ = false;
    SetTrigger(idHideFinish);
}

}  // namespace splice
