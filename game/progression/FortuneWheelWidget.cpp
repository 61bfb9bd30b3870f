/*
 * Runs one visit to the wheel screen, from the offer through the spin to the prize and the way
 * out. Show resets the state and makes the offer; the mediator's result either starts the wheel or
 * leaves. The wheel's event brings the prize, and a timed routine then swaps the two groups.
 * Button, refused offer and timer all meet in OnOkButtonClickHandler, where `left_` lets just the
 * first one through. The wheel's event is heard only between OnEnable and OnDisable.
 */
#include "game/progression/FortuneWheelWidget.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/UI/TextureSprite.hpp"
#include "game/data/IngredientData.hpp"
#include "game/progression/FortuneWheel.hpp"
#include "game/progression/UiSparkles.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice {
namespace {

// A null object is skipped, so the callers need no check for parts that are not authored.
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

}  // namespace

void FortuneWheelWidget::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "adsMediator", adsMediator);
    engine::Field(visitor, "dusts", dusts);
    engine::Field(visitor, "okButton", okButton);
    engine::Field(visitor, "noThanksButton", noThanksButton);
    engine::Field(visitor, "boostButton", boostButton);
    engine::Field(visitor, "okButtonShadow", okButtonShadow);
    engine::Field(visitor, "boostButtonShadow", boostButtonShadow);
    engine::Field(visitor, "fortuneWheel", fortuneWheel);
    engine::Field(visitor, "delayToHideAfterCompleteWheel", delayToHideAfterCompleteWheel);
    engine::Field(visitor, "wheelGroup", wheelGroup);
    engine::Field(visitor, "prizeGroup", prizeGroup);
    engine::Field(visitor, "iconOutlineImage", iconOutlineImage);
    engine::Field(visitor, "iconImage", iconImage);
    engine::Field(visitor, "timeToShowPrize", timeToShowPrize);
}

void FortuneWheelWidget::Awake() {
    // The handlers hold a checked reference instead of `this`, so a click that comes after the
    // widget is destroyed does nothing. Both buttons take the same exit.
    engine::Ref<FortuneWheelWidget> self(this);
    for (engine::Button* button : {okButton.Get(), noThanksButton.Get()}) {
        if (button) {
            button->onClick.AddListener([self] {
                if (self) {
                    self->OnOkButtonClickHandler();
                }
            });
        }
    }
}

void FortuneWheelWidget::OnEnable() {
    // The flag pairs each subscription with one removal in OnDisable(), so a prize is not handled
    // twice.
    if (!subscribed_) {
        engine::Ref<FortuneWheelWidget> self(this);
        if (AdsMediator* mediator = adsMediator.Get()) {
            clickSubscription_ = mediator->OnClick.Subscribe([self] {
                if (self) {
                    self->TakeOffer();
                }
            });
        }
        if (FortuneWheel* wheel = fortuneWheel.Get()) {
            wheelSubscription_ = wheel->OnFortuneWheelComplete.Subscribe([self](Storable* prize) {
                if (self) {
                    self->OnPrize(prize);
                }
            });
        }
        subscribed_ = true;
    }
    fortuneWheelStorable = nullptr;
    prizeActivated = false;
}

void FortuneWheelWidget::OnDisable() {
    if (!subscribed_) {
        return;
    }
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->OnClick.Unsubscribe(clickSubscription_);
    }
    if (FortuneWheel* wheel = fortuneWheel.Get()) {
        wheel->OnFortuneWheelComplete.Unsubscribe(wheelSubscription_);
    }
    subscribed_ = false;
}

// `slot` is the group's own tween handle; killing it first keeps an older fade from writing over
// the new value.
void FortuneWheelWidget::FadeGroup(engine::CanvasGroup* target, float alpha, bool immediately,
                                   engine::Tween& slot) {
    slot.Kill();
    if (!target) {
        return;
    }
    // Input follows the target opacity and switches at the start of the fade, so a group on its
    // way out no longer takes taps.
    target->interactable = alpha != 0.0f;
    target->blocksRaycasts = alpha != 0.0f;
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    // Without a tween manager the group jumps straight to its final opacity.
    if (immediately || !tweens) {
        target->alpha = alpha;
        return;
    }
    engine::Ref<engine::CanvasGroup> ref(target);
    slot = tweens->To<float>([ref] { return ref ? ref->alpha : 0.0f; },
                             [ref](const float& value) {
                                 if (ref) {
                                     ref->alpha = value;
                                 }
                             },
                             alpha, kGroupFade);
    slot.SetTarget(*target);
}

void FortuneWheelWidget::SetDusts(bool on) {
    for (auto& dust : dusts) {
        if (UiSparkles* effect = dust.Get()) {
            on ? effect->Play() : effect->Stop();
        }
    }
}

// The order matters at the end: SetOkButtonAs() disables the mediator, so ShowOffer() has to come
// after it or the offer would be taken away again.
void FortuneWheelWidget::Show(bool immediately) {
    tweener.Kill();
    gameObject()->SetActive(true);
    // Also when shown again while still active (no OnEnable then).
    fortuneWheelStorable = nullptr;
    prizeActivated = false;
    // A prize routine left from an earlier showing would otherwise fade the wheel and leave in the
    // middle of this one.
    StopRoutine(prizeRoutine_);
    // Opens the exit again; until the first Show() it is closed, as `left_` starts out true.
    left_ = false;
    FadeGroup(wheelGroup.Get(), 1.0f, true, wheelFade_);
    FadeGroup(prizeGroup.Get(), 0.0f, true, prizeFade_);
    SetDusts(true);
    SetActive(boostButtonShadow.Get(), true);
    if (FortuneWheel* wheel = fortuneWheel.Get()) {
        wheel->UpdateSegments();
    }
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->Disable();
    }
    TemplateScreen::Show(immediately);
    SetOkButtonAs(false);
    ShowOffer();
}

void FortuneWheelWidget::ShowOffer() {
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->ShowOffer(OrvelApp::AD_REWARDED_FORTUNE_WHEEL);
        engine::Ref<FortuneWheelWidget> self(this);
        mediator->callbackResult = [self](ResultMediator result) {
            if (self) {
                self->OnAdsMediatorResult(result);
            }
        };
    } else {
        engine::Log::Error("FortuneWheelWidget: no adsMediator to offer the spin");
    }
    SetActive(boostButtonShadow.Get(), true);
}

// Only the OK button and its shadow follow `state`. The mediator is disabled and the boost shadow
// hidden for both values.
void FortuneWheelWidget::SetOkButtonAs(bool state) {
    SetActive(okButton.Get(), state);
    SetActive(okButtonShadow.Get(), state);
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->Disable();
    }
    SetActive(boostButtonShadow.Get(), false);
}

void FortuneWheelWidget::SetRewardButtonAs(bool state) {
    SetActive(boostButton.Get(), state);
    SetActive(boostButtonShadow.Get(), state);
}

// AdsDone is the one result that spins. For the others `fortuneWheelStorable` is still null from
// Show(), so the exit event carries no prize.
void FortuneWheelWidget::OnAdsMediatorResult(ResultMediator result) {
    if (result == ResultMediator::AdsDone) {
        SetRewardButtonAs(false);
        if (FortuneWheel* wheel = fortuneWheel.Get()) {
            wheel->RotateWheel();
        }
        return;
    }
    OnOkButtonClickHandler();
}

// Keeps the prize for the exit event and starts the timed display. A null prize is passed on as it
// is, and both pictures then get their sprite from a null texture.
void FortuneWheelWidget::OnPrize(Storable* prize) {
    fortuneWheelStorable = prize;
    IngredientData* data = prize ? &prize->StorableItem() : nullptr;
    engine::Log::Info("Fortune wheel prize: {0}", data ? data->name() : std::string("none"));
    OnFortuneWheelComplete.Invoke(prize);
    if (engine::Image* icon = iconImage.Get()) {
        icon->sprite = SpriteOf(data ? data->sprite.Get() : nullptr);
    }
    if (engine::Image* outline = iconOutlineImage.Get()) {
        outline->sprite = SpriteOf(data ? data->outlineSprite.Get() : nullptr);
    }
    prizeActivated = true;
    StopRoutine(prizeRoutine_);
    prizeRoutine_ = StartRoutine(PrizeRoutine());
}

// With the default times the widget leaves 1 + 0.5 + 2 = 3.5 s after the prize is reported. If a
// button was used earlier, the call at the end does nothing, because `left_` is already set.
engine::Routine FortuneWheelWidget::PrizeRoutine() {
    co_await engine::Wait::Seconds{delayToHideAfterCompleteWheel};
    if (prizeActivated) {
        FadeGroup(wheelGroup.Get(), 0.0f, false, wheelFade_);
        co_await engine::Wait::Seconds{kBetweenGroups};
        FadeGroup(prizeGroup.Get(), 1.0f, false, prizeFade_);
        co_await engine::Wait::Seconds{timeToShowPrize};
    }
    OnOkButtonClickHandler();
}

void FortuneWheelWidget::OnOkButtonClickHandler() {
    if (left_) {
        return;  // one leave per Show: the flask must not open twice
    }
    // Set before Hide() and the event, so a call back into this method from either one stops at
    // the check above.
    left_ = true;
    Hide(false);
    OnOkButtonClick.Invoke(fortuneWheelStorable);
}

// Fades everything out but raises no event. A caller that hides the widget directly therefore gets
// no OnOkButtonClick; only the handler above reports a leave.
void FortuneWheelWidget::Hide(bool immediately) {
    tweener.Kill();
    FadeGroup(wheelGroup.Get(), 0.0f, immediately, wheelFade_);
    FadeGroup(prizeGroup.Get(), 0.0f, immediately, prizeFade_);
    SetDusts(false);
    TemplateScreen::Hide(immediately);
}

}  // namespace splice
