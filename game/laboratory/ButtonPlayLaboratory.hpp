#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"

namespace engine {
class Animator;
class Button;
class RectTransform;
}  // namespace engine

namespace splice {

class AdsMediator;

// The laboratory's play button. Its look is driven by the animator on `playButton3D` through
// the parameters "Click" (trigger), "IsEnable" and "IsUnlock" (bools).
//
// State flags: Hide -> Show (ShowButton) -> Show|Lock while a morph runs (Lock / Unlock) ->
// tapped -> Hide. ShowButton and HideButton replace the whole state (dropping Lock); Procces
// only lasts while one of them runs. A tap is ignored while the state has Hide, Procces or
// Lock, and, when the remote switch widgetInternetConnection is 1, while the device is offline.
// An accepted tap plays the press feedback and raises OnPlay 0.5 s of real time later, then
// hides the button. A second tap inside those 0.5 s schedules a second raise: the listener
// unsubscribes when it handles the first.
class ButtonPlayLaboratory : public engine::Component {
public:
    // Flags.
    enum class State : int { Hide = 1, Show = 2, Procces = 4, Lock = 8 };
    static constexpr float kClickDelay = 0.5f;

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> playButton3D;
    // Where the tap-to-play tutorial's hand points.
    engine::Ref<engine::RectTransform> tutorialPoint;
    engine::Event<> OnPlay;
    State state = State::Hide;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    // By the laboratory screen when it shows: the flat button hides, the 3D one shows.
    void Show();
    // Does nothing.
    void Hide() {}
    void ShowButton();
    void HideButton();
    void Lock();
    void Unlock();
    void OnEndPorocess();
    void OnClick();
    engine::Routine DelayClick(float time);
    bool Is3DButton() const { return true; }
    engine::RectTransform* TutorialPoint() const { return tutorialPoint.Get(); }

private:
    void SetBool(int id, bool value);

    engine::Ref<engine::Animator> animator_;
    engine::SubscriptionId playClickId_ = 0;
    engine::SubscriptionId play3DClickId_ = 0;
    int clickTrigger = 0;
    int isEnableBool = 0;
    int isUnlockBool = 0;
};

// The laboratory's reset (undo) button: from level 2 on, when the remote switch
// resetButtonEnabled is 1. Enable/Disable change nothing otherwise, so it never enables in
// level 1. A tap counts only while it is enabled and IsInteractable (set by the laboratory:
// false while a flask is drawn or injected); it vibrates, reports "reset_button_cliced",
// fires the animator's "Click" trigger and raises OnUndo. Its look follows the animator bool
// "Enable".
class ButtonResetLaboratory : public engine::Component {
public:
    engine::Event<> OnUndo;
    bool IsInteractable = false;

    void OnEnable() override;
    void OnDisable() override;

    // Takes the button, the animator and the ads mediator on this object; disables the
    // mediator.
    void Show();
    // Does nothing.
    void Hide() {}
    void Enable();
    void Disable();
    void OnClick();
    bool IsEnableReset() const;
    bool EnableButton() const { return enableButton; }

private:
    void TakeParts();
    void SetEnable(bool value);

    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<AdsMediator> mediator_;
    engine::SubscriptionId clickId_ = 0;
    bool subscribed_ = false;
    bool enableButton = false;
};

}  // namespace splice

namespace splice {

constexpr ButtonPlayLaboratory::State operator|(ButtonPlayLaboratory::State a,
                                                ButtonPlayLaboratory::State b) {
    return static_cast<ButtonPlayLaboratory::State>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr ButtonPlayLaboratory::State operator&(ButtonPlayLaboratory::State a,
                                                ButtonPlayLaboratory::State b) {
    return static_cast<ButtonPlayLaboratory::State>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr ButtonPlayLaboratory::State operator~(ButtonPlayLaboratory::State a) {
    return static_cast<ButtonPlayLaboratory::State>(~static_cast<int>(a));
}
// True when `state` has any of the flags of `flags`.
constexpr bool HasFlag(ButtonPlayLaboratory::State state, ButtonPlayLaboratory::State flags) {
    return (static_cast<int>(state) & static_cast<int>(flags)) != 0;
}

}  // namespace splice
