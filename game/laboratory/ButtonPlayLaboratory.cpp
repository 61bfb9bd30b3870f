/*
 * Implements the laboratory's play and reset buttons, which turn taps into the OnPlay and OnUndo
 * events. Both add their click listeners in OnEnable and remove them by id in OnDisable. The play
 * button keeps a set of state flags that decides whether a tap counts, and mirrors it to the
 * animator; an accepted tap goes through OnClick to the DelayClick routine. The reset button acts
 * at once and gates taps with two bools.
 */
#include "game/laboratory/ButtonPlayLaboratory.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/PlayerData.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {
namespace {

// The parameter names are hashed at compile time, so the animator calls pass ints instead of
// strings.
constexpr int kClickHash = engine::Animator::StringToHash("Click");
constexpr int kIsEnableHash = engine::Animator::StringToHash("IsEnable");
constexpr int kIsUnlockHash = engine::Animator::StringToHash("IsUnlock");
constexpr int kEnableHash = engine::Animator::StringToHash("Enable");

void QuickVibrate() {
    if (VibrationInitiator* vibration = VibrationInitiator::Instance()) {
        vibration->QuickVibrate();
    }
}

}  // namespace

// ---- Play button ----

void ButtonPlayLaboratory::VisitFields(engine::FieldVisitor& visitor) {
    // Only the authored references and the starting state are visited; the listener ids, hashes
    // and animator are set again in OnEnable.
    engine::Field(visitor, "playButton", playButton);
    engine::Field(visitor, "playButton3D", playButton3D);
    engine::Field(visitor, "tutorialPoint", tutorialPoint);
    engine::Field(visitor, "state", state);
}

void ButtonPlayLaboratory::OnEnable() {
    clickTrigger = kClickHash;
    isEnableBool = kIsEnableHash;
    isUnlockBool = kIsUnlockHash;
    if (engine::Button* button = playButton.Get()) {
        playClickId_ = button->onClick.AddListener([this] { OnClick(); });
    }
    if (engine::Button* button = playButton3D.Get()) {
        play3DClickId_ = button->onClick.AddListener([this] { OnClick(); });
        // The animator is taken from the 3D button. Without one the state flags still work and the
        // animator calls are skipped.
        animator_ = button->GetComponent<engine::Animator>();
    }
}

void ButtonPlayLaboratory::OnDisable() {
    if (engine::Button* button = playButton.Get()) {
        button->onClick.RemoveListener(playClickId_);
    }
    if (engine::Button* button = playButton3D.Get()) {
        button->onClick.RemoveListener(play3DClickId_);
    }
    playClickId_ = play3DClickId_ = 0;
}

void ButtonPlayLaboratory::Show() {
    if (engine::Button* button = playButton.Get()) {
        button->gameObject()->SetActive(false);
    }
    if (engine::Button* button = playButton3D.Get()) {
        button->gameObject()->SetActive(true);
    }
}

void ButtonPlayLaboratory::SetBool(int id, bool value) {
    if (engine::Animator* animator = animator_.Get()) {
        animator->SetBool(id, value);
    }
}

void ButtonPlayLaboratory::ShowButton() {
    // HasFlag is true on any shared flag. Show|Lock (10) & 6 gives 2, so a locked, visible button
    // returns here and stays locked; Hide|Lock (9) & 6 gives 0, so it goes on and ends as plain
    // Show.
    if (HasFlag(state, State::Show | State::Procces)) {
        return;
    }
    state = State::Show | State::Procces;
    SetBool(isUnlockBool, true);
    SetBool(isEnableBool, true);
    OnEndPorocess();
}

void ButtonPlayLaboratory::HideButton() {
    // Show|Lock (10) & 5 gives 0, so a locked button can still be hidden, and its lock is dropped
    // with the old state.
    if (HasFlag(state, State::Hide | State::Procces)) {
        return;
    }
    state = State::Hide | State::Procces;
    SetBool(isUnlockBool, false);
    SetBool(isEnableBool, false);
    OnEndPorocess();
}

void ButtonPlayLaboratory::Lock() {
    if (HasFlag(state, State::Lock)) {
        return;
    }
    // Adds the flag beside Show (2 | 8 = 10) and leaves "IsEnable" alone, so the button locks
    // without being hidden.
    state = state | State::Lock;
    SetBool(isUnlockBool, false);
}

void ButtonPlayLaboratory::Unlock() {
    // If HideButton has dropped the lock meanwhile, this return keeps a late Unlock from setting
    // "IsUnlock" on a hidden button.
    if (!HasFlag(state, State::Lock)) {
        return;
    }
    state = state & ~State::Lock;
    SetBool(isUnlockBool, true);
}

void ButtonPlayLaboratory::OnEndPorocess() {
    state = state & ~State::Procces;
}

void ButtonPlayLaboratory::OnClick() {
    if (Orvel::gameConfig().widgetInternetConnection == 1 &&
        !engine::DeviceServices::Get().IsNetworkReachable()) {
        return;
    }
    // The mask is 1 | 4 | 8 = 13, so only plain Show (2) lets the tap through.
    if (HasFlag(state, State::Hide | State::Procces | State::Lock)) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayButtonPress();
    }
    QuickVibrate();
    if (engine::Animator* animator = animator_.Get()) {
        animator->SetTrigger(clickTrigger);
    }
    StartRoutine(DelayClick(kClickDelay));
}

engine::Routine ButtonPlayLaboratory::DelayClick(float time) {
    // Real time, so the delay also runs out while the game's time scale is 0.
    co_await engine::Wait::SecondsRealtime(time);
    // Listeners run while the state still has Show; the button hides only after they return.
    OnPlay.Invoke();
    HideButton();
    OnEndPorocess();
}

// ---- Reset button ----

void ButtonResetLaboratory::TakeParts() {
    button_ = GetComponent<engine::Button>();
    animator_ = GetComponent<engine::Animator>();
    mediator_ = GetComponent<AdsMediator>();
}

void ButtonResetLaboratory::OnEnable() {
    if (!button_) {
        TakeParts();
    }
    // Show also calls OnEnable, and subscribed_ keeps the listener from being added twice.
    if (engine::Button* button = button_.Get(); button && !subscribed_) {
        clickId_ = button->onClick.AddListener([this] { OnClick(); });
        subscribed_ = true;
    }
}

void ButtonResetLaboratory::OnDisable() {
    if (engine::Button* button = button_.Get(); button && subscribed_) {
        button->onClick.RemoveListener(clickId_);
    }
    subscribed_ = false;
}

void ButtonResetLaboratory::Show() {
    // The listener must leave the old button before TakeParts may replace button_, because
    // clickId_ belongs to that button. It is added again only if it was there before, so Show does
    // not subscribe a disabled component.
    const bool wasSubscribed = subscribed_;
    OnDisable();
    TakeParts();
    if (wasSubscribed) {
        OnEnable();
    }
    if (AdsMediator* mediator = mediator_.Get()) {
        mediator->Disable();
    }
}

bool ButtonResetLaboratory::IsEnableReset() const {
    return Orvel::gameConfig().resetButtonEnabled == 1 && PlayerData::Instance().level.Value() > 1;
}

void ButtonResetLaboratory::SetEnable(bool value) {
    if (!IsEnableReset()) {
        return;
    }
    enableButton = value;
    if (engine::Animator* animator = animator_.Get()) {
        animator->SetBool(kEnableHash, value);
    }
}

void ButtonResetLaboratory::Enable() {
    SetEnable(true);
}

void ButtonResetLaboratory::Disable() {
    SetEnable(false);
}

void ButtonResetLaboratory::OnClick() {
    if (!enableButton || !IsInteractable) {
        return;
    }
    QuickVibrate();
    Orvel::Kit().trackEvent("reset_button_cliced");
    if (engine::Animator* animator = animator_.Get()) {
        animator->SetTrigger(kClickHash);
    }
    OnUndo.Invoke();
}

}  // namespace splice
