#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/progression/IRoadmapUser.hpp"

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace splice {

class Roadmap;

// The large roadmap, the first widget of the win sequence, where the level's turn is drawn.
//
// Show: IsEvaluating is set and the screen fades in over 0.3 s (or appears at once); then the
// animator's "show" trigger plays and 0.5 s later OnScreenShowed is raised. Hide is the
// standard fade; its end clears IsEvaluating, which ends Evaluating() (a routine that lasts at
// least one frame). The OK button hides the screen with the fade and raises OnComplete.
//
// The OK button stays hidden from Show until SetOkButtonAs(true): whoever draws the new turn
// on OnScreenShowed opens it once the turn is drawn, so leaving early cannot cut the turn
// short. With nobody listening to OnScreenShowed it opens by itself then, and in any case
// kOkButtonFallback seconds later, so the win sequence can always be left.
class RoadmapScreen : public TemplateScreen, public IWinScreenElement, public IRoadmapUser {
public:
    static constexpr float kShowedDelay = 0.5f;
    static constexpr float kOkButtonFallback = 3.0f;
    static constexpr int kShowTrigger = engine::Animator::StringToHash("show");

    engine::Event<> OnScreenShowed;

    engine::Ref<splice::Roadmap> roadmap;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Animator> animator;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;

    // IWinScreenElement
    bool IsEvaluating() const override { return isEvaluating_; }
    void SetIsEvaluating(bool value) override { isEvaluating_ = value; }
    engine::Event<>& OnComplete() override { return onComplete_; }
    engine::Routine Evaluating() override;

    // IRoadmapUser
    splice::Roadmap* Roadmap() override { return roadmap.Get(); }

    void Show(bool immediately) override;
    void OnEndShow() override;
    void OnEndHide() override;

    void SetOkButtonAs(bool shown);
    bool IsOkButtonShown() const;
    // The OK button's action: fade out and OnComplete, once per Show.
    void OnOkButtonClick();

private:
    engine::Routine RaiseShowed();

    bool isEvaluating_ = false;
    bool leaving_ = false;
    engine::Event<> onComplete_;
    engine::RoutineHandle showed_;
};

}  // namespace splice
