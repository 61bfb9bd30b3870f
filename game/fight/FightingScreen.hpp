#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/IScreenElement.hpp"

namespace splice {

class FighterHpBar;

// The screen of the fight: both sides' health bars, the container of the player's super-hit
// buttons and the two finish buttons shown to a winning player. Its looks are driven by its
// animator's triggers "ShowFightingScreen", "HideFightingScreen", "ShowFinish" and
// "HideFinish".
//
// Show activates it (and the button container) at full alpha on the next tween step, or at
// once. Hide(false) keeps it visible for one more second, then it ends transparent and
// inactive; Hide(true) does that at once. The finish buttons (`saveButton`, `killButton`) are
// listened to by the fighting stage.
class FightingScreen : public engine::Component, public IScreenElement {
public:
    static constexpr int idShowFightingScreen =
        engine::Animator::StringToHash("ShowFightingScreen");
    static constexpr int idHideFightingScreen =
        engine::Animator::StringToHash("HideFightingScreen");
    static constexpr int idShowFinish = engine::Animator::StringToHash("ShowFinish");
    static constexpr int idHideFinish = engine::Animator::StringToHash("HideFinish");
    static constexpr float kHideDelay = 1.0f;

    FightingScreen() { receivesTicks_ = false; }

    engine::Ref<engine::Animator> animator;
    engine::Ref<FighterHpBar> playerHpBar;
    engine::Ref<FighterHpBar> botHpBar;
    engine::Ref<engine::RectTransform> superHitButtons;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<engine::Button> killButton;

    FighterHpBar* PlayerHpBar() const { return playerHpBar.Get(); }
    FighterHpBar* BotHpBar() const { return botHpBar.Get(); }
    engine::RectTransform* SuperHitButtons() const { return superHitButtons.Get(); }

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    void ShowFinishButtons();
    void HideFinishButtons();
    // Whether the finish buttons were last shown (and not hidden since).
    bool FinishButtonsShown() const { return finishShown_; }

    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::CanvasGroup* Group();
    void SetTrigger(int id);
    void FinishHide();

    engine::Tween tweener;
    bool finishShown_ = false;
};

}  // namespace splice
