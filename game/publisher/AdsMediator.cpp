/*
 * Runs a rewarded-ad offer from its first display to the player's decision. ShowOffer stores the
 * key and resets the offer, Update polls until an ad is ready, and TakeOffer checks once more and
 * shows it. The ad's close arrives in OnCloseReward, which resets the offer after an abort or
 * leaves it finished after a reward, then reports the outcome. Screen input is off while the ad
 * runs, and adRunning_ marks that time.
 */
#include "game/publisher/AdsMediator.hpp"

#include <utility>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/ui/Button.hpp"
#include "game/UI/PopupMessage.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/publisher/AdsWraper.hpp"

namespace splice {
namespace {

// These helpers skip null pointers, so an offer may leave out a button or an indicator.
void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

void SetActive(engine::Button* button, bool active) {
    if (button) {
        button->gameObject()->SetActive(active);
    }
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

bool IsOnline() {
    return engine::DeviceServices::Get().IsNetworkReachable();
}

void SetInput(bool on) {
    if (UIScreens* screens = UIScreens::Instance()) {
        screens->SetIsInteractable(on);
    }
}

bool InputOn() {
    // Without a UIScreens instance there is nothing to block input, so it counts as on.
    UIScreens* screens = UIScreens::Instance();
    return !screens || screens->IsInteractable();
}

}  // namespace

void AdsMediator::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "progress", progress);
    engine::Field(visitor, "available", available);
    engine::Field(visitor, "takeOffer", takeOffer);
    engine::Field(visitor, "noThanks", noThanks);
}

void AdsMediator::ShowOffer(std::string_view key) {
    engine::Log::Info("Show offer: {0}", key);
    key_ = std::string(key);
    AdsWraper::TrackRewardedOffer(key_);
    ResetState(false);
}

void AdsMediator::SetKey(std::string_view key) {
    // Buttons and polling state stay as they are. While the key is empty, Update does not poll and
    // TakeOffer finds no ad ready.
    key_ = std::string(key);
}

void AdsMediator::ChangeDisplayInfo(engine::GameObject* newProgress,
                                    engine::GameObject* newAvailable) {
    progress = newProgress;
    available = newAvailable;
}

void AdsMediator::ResetState(bool isCloseAds) {
    // Both flags must fall and polling_ must rise for Update to search again; a leftover
    // isRewardedAvailable would make it return early.
    isRewardedAvailable = false;
    isClickAvailable = false;
    polling_ = true;
    SetActive(available.Get(), false);
    SetActive(progress.Get(), true);

    if (engine::Button* offer = takeOffer.Get()) {
        // Resets can repeat, so old listeners go first; otherwise one tap would call TakeOffer
        // several times. This also removes listeners added by other code.
        offer->onClick.RemoveAllListeners();
        offer->gameObject()->SetActive(true);
        offer->SetInteractable(true);
        // The listener holds a reference it checks, so a click that comes after the mediator is
        // gone does nothing.
        engine::Ref<AdsMediator> self(this);
        offer->onClick.AddListener([self] {
            if (self) {
                self->TakeOffer();
            }
        });
    }

    if (engine::Button* decline = noThanks.Get()) {
        decline->onClick.RemoveAllListeners();
        // After a closed ad the player may decline at once. A fresh offer hides the decline button
        // first and brings it back after a delay.
        if (isCloseAds) {
            StopRoutine(noThanksRoutine_);
            ShowNoThanks();
        } else {
            StopRoutine(noThanksRoutine_);
            decline->gameObject()->SetActive(false);
            decline->SetInteractable(false);
            // An inactive object gets no delay routine, so there the button stays hidden until
            // ShowNoThanks or a later reset.
            if (gameObject()->activeInHierarchy()) {
                noThanksRoutine_ = StartRoutine(DelayNoThanks());
            }
        }
    }

    OnResetState.Invoke();
    SetInput(true);
}

void AdsMediator::ShowNoThanks() {
    engine::Button* decline = noThanks.Get();
    if (!decline) {
        return;
    }
    // Clearing first leaves exactly one handler however often this runs.
    decline->onClick.RemoveAllListeners();
    decline->SetInteractable(true);
    decline->gameObject()->SetActive(true);
    engine::Ref<AdsMediator> self(this);
    decline->onClick.AddListener([self] {
        if (self) {
            self->OnNoThanks();
        }
    });
}

engine::Routine AdsMediator::DelayNoThanks() {
    // Real time lets the button appear even while game time is paused.
    co_await engine::Wait::SecondsRealtime{TIME_SHOW_NO_TAHNKS};
    ShowNoThanks();
}

void AdsMediator::Update() {
    if (key_.empty() || isRewardedAvailable || !polling_) {
        return;
    }
    if (engine::GameObject* spinner = progress.Get()) {
        // The angle is written each frame but grows only when a poll falls due, so the spinner
        // turns in steps.
        spinner->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
    const double now = world()->time().time();
    // A hair of tolerance so that a poll falls due every 0.1 s of a fixed frame time.
    if (now - time + 1e-6 < kPollInterval) {
        return;
    }
    angle += kSpinnerStep;
    time = now;
    // The network check comes first, so the ad service is not asked while offline. A hit sets
    // isRewardedAvailable, which ends the polling.
    if (IsOnline() && AdsWraper::IsRewardedAvailable(key_)) {
        SetInteractable(takeOffer.Get(), true);
        isRewardedAvailable = true;
        isClickAvailable = true;
        SetActive(available.Get(), true);
        SetActive(progress.Get(), false);
    }
}

void AdsMediator::TakeOffer() {
    // Read before the click listeners run and before input goes off, so the branch for an ad
    // already running can restore it.
    const bool inputWasOn = InputOn();
    OnClick.Invoke();
    SetInput(false);

    const bool online = IsOnline();
    if (!online) {
        UIScreens* screens = UIScreens::Instance();
        if (PopupMessage* popup = screens ? screens->GetElement<PopupMessage>() : nullptr) {
            popup->Show(KEY_MESSAGE_NO_INTERNET_CONNECTION);
        } else {
            engine::Log::Warning("AdsMediator: no pop-up message to tell the player '{0}'",
                                 KEY_MESSAGE_NO_INTERNET_CONNECTION);
        }
    }

    // Asked again at the tap, because an ad found by an earlier poll may no longer be ready.
    const bool ready = online && !key_.empty() && AdsWraper::IsRewardedAvailable(key_);
    isRewardedAvailable = ready;
    if (!ready) {
        isClickAvailable = false;
        // With isRewardedAvailable now false, this lets Update resume the search for an ad.
        polling_ = true;
        SetActive(available.Get(), false);
        SetActive(progress.Get(), true);
        // Offline the button stays tappable (the player may retry once connected); online it
        // waits for the poll to find an ad.
        SetInteractable(takeOffer.Get(), !online);
        SetInput(true);
        OnLoadOffer.Invoke();
        return;
    }

    if (adRunning_ || AdsWraper::IsAdsProcess) {
        // An ad is already on screen (this offer's or another's): never a second one. Input
        // goes back to what it was; the running ad's close turns it on.
        SetInput(inputWasOn);
        return;
    }
    // A ready ad found before the poll marked the offer: take it now, as the poll would have.

    isClickAvailable = false;
    // Set before ShowRewarded, so that a result delivered during that call is not discarded by
    // OnCloseReward.
    adRunning_ = true;
    SetInteractable(takeOffer.Get(), false);
    // A delay still pending would otherwise bring the decline button back during the ad.
    StopRoutine(noThanksRoutine_);
    SetInteractable(noThanks.Get(), false);
    SetActive(noThanks.Get(), false);
    engine::Ref<AdsMediator> self(this);
    AdsWraper::ShowRewarded(key_, [self](bool result) {
        if (AdsMediator* mediator = self.Get()) {
            mediator->OnCloseReward(result);
        } else {
            SetInput(true);  // the offer is gone; input must not stay off
        }
    });
}

void AdsMediator::OnCloseReward(bool result) {
    // A repeated close report stops here, so each ad delivers one outcome.
    if (!adRunning_) {
        return;
    }
    adRunning_ = false;
    StopRoutine(noThanksRoutine_);
    if (!result) {
        // After an abort the offer starts polling again with the decline button shown at once.
        // After a reward, isRewardedAvailable stays true and the take button stays disabled, so
        // the offer rests.
        ResetState(true);
    } else {
        SetActive(noThanks.Get(), false);
    }
    SetInput(true);
    const ResultMediator outcome = result ? ResultMediator::AdsDone : ResultMediator::AdsAbort;
    // The callback is copied before the call, so it may replace callbackResult while running.
    // State and input are settled by then, which lets it start a new offer.
    if (ResultCallback callback = callbackResult) {
        callback(outcome);
    }
    OnResult.Invoke(outcome);
}

void AdsMediator::OnNoThanks() {
    // Both buttons are disabled before the callback, so a second tap cannot add another decision.
    // Declining reaches only callbackResult; OnResult is not raised.
    SetInteractable(takeOffer.Get(), false);
    SetInteractable(noThanks.Get(), false);
    if (ResultCallback callback = callbackResult) {
        callback(ResultMediator::NoThanks);
    }
}

void AdsMediator::Disable() {
    // Hiding the indicators is not enough: a poll that found an ad would show `available` again.
    // Stopping the routine likewise keeps the decline button from reappearing.
    polling_ = false;
    StopRoutine(noThanksRoutine_);
    SetActive(progress.Get(), false);
    SetActive(available.Get(), false);
    SetActive(takeOffer.Get(), false);
    SetActive(noThanks.Get(), false);
    OnDisable.Invoke();
}

}  // namespace splice
