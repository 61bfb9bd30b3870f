/*
 * Runs the win-sequence step that presents one granted loot model and then an ad offer. Show sets
 * isEvaluating_ and starts the SpawnLoot routine, which ends in ShowOffer; a button click, the
 * box's event or a declined offer then leads to OnOkButtonClickHandler, which starts the fade out.
 * OnEndHide closes the step by destroying the model and clearing both flags, which lets Evaluating
 * finish. InitializeLoot has to come before Show, or only the offer appears.
 */
#include "game/progression/LootboxWidget.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/flow/Runtime.hpp"
#include "game/progression/ConstantRotator.hpp"
#include "game/progression/Lootbox.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice {
namespace {

// Switches the whole object that carries the component and skips an unset reference, so a shadow
// or button may be left unwired.
template <typename T>
void SetActive(T* component, bool active) {
    if (component) {
        component->gameObject()->SetActive(active);
    }
}

}  // namespace

// The loot reference is not visited, because InitializeLoot sets it at run time.
void LootboxWidget::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "adsMediator", adsMediator);
    engine::Field(visitor, "okButton", okButton);
    engine::Field(visitor, "noThanksButton", noThanksButton);
    engine::Field(visitor, "boostButton", boostButton);
    engine::Field(visitor, "okButtonShadow", okButtonShadow);
    engine::Field(visitor, "boostButtonShadow", boostButtonShadow);
    engine::Field(visitor, "lootbox", lootbox);
}

void LootboxWidget::Awake() {
    // The handler captures a Ref and tests it on each call, so it does nothing once the Ref no
    // longer yields a widget.
    engine::Ref<LootboxWidget> self(this);
    const auto leave = [self] {
        if (self) {
            self->OnOkButtonClickHandler();
        }
    };
    for (engine::Button* button : {okButton.Get(), noThanksButton.Get()}) {
        if (button) {
            button->onClick.AddListener(leave);
        }
    }
    // Subscribed once here and, unlike offerClicks_, not released in OnDisable; the guard in the
    // handler ignores the event while the widget is not shown.
    if (Lootbox* box = lootbox.Get()) {
        backHided_ = engine::Subscription::To(box, box->OnLootBackHided, leave);
    }
}

void LootboxWidget::OnEnable() {
    if (AdsMediator* mediator = adsMediator.Get()) {
        offerClicks_ = engine::Subscription::To(mediator, mediator->OnClick,
                                                [] { Orvel::Kit().trackChunkCompleted(); });
    }
}

void LootboxWidget::OnDisable() {
    offerClicks_.Reset();
}

// The wait comes before the test, so a caller yields at least one frame even when the widget was
// not shown or has already finished.
engine::Routine LootboxWidget::Evaluating() {
    do {
        co_await engine::Wait::NextFrame{};
    } while (isEvaluating_);
}

// ---- show ----

void LootboxWidget::Show(bool immediately) {
    tweener.Kill();
    leaving_ = false;
    SetActive(boostButtonShadow.Get(), true);
    SetActive(lootbox.Get(), false);
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->Disable();
    }
    gameObject()->SetActive(true);
    // Has to be set before the offer or the presentation can produce a result, since both leave
    // paths ignore calls while it is false.
    isEvaluating_ = true;
    // Ends a presentation left over from an earlier Show, so two of them never run their timed
    // steps side by side.
    StopRoutine(presentation_);
    if (loot) {
        presentation_ = StartRoutine(SpawnLoot(loot));
    } else {
        engine::Log::Warning("LootboxWidget: shown with no loot model; only the offer is left");
        ShowOffer();
    }
    TemplateScreen::Show(immediately);
}

// Counted from the start, the box appears at 0.3 s, opens at 1.8 s, hides at 6.6 s, the spin
// begins at 7.6 s and the offer comes at 8.6 s. The model is looked up only after the first wait,
// as it may be gone by then; the later steps still run and reach the offer.
engine::Routine LootboxWidget::SpawnLoot(engine::Ref<engine::GameObject> lootObject) {
    SetOkButtonAs(false);
    co_await engine::Wait::Seconds{kSpawnDelay};
    if (engine::GameObject* model = lootObject.Get()) {
        SpawnLootbox(*model);
    }
    co_await engine::Wait::Seconds{kOpenDelay};
    OpenLootbox();
    co_await engine::Wait::Seconds{kHideDelay};
    HideLootBox();
    co_await engine::Wait::Seconds{kSpinDelay};
    // A widget without a rotator simply goes on to the offer.
    if (ConstantRotator* spin = GetComponentInChildren<ConstantRotator>()) {
        spin->ActivateRotation();
    }
    co_await engine::Wait::Seconds{kOfferDelay};
    ShowOffer();
}

void LootboxWidget::SpawnLootbox(engine::GameObject& model) {
    Lootbox* box = lootbox.Get();
    if (!box) {
        engine::Log::Error("LootboxWidget on '{0}': lootbox is not set, so the loot is not shown",
                           gameObject()->name());
        return;
    }
    box->gameObject()->SetActive(true);
    if (box->loot.Get() == &model) {
        box->loot = nullptr;  // shown again: the box keeps the model it is about to pack
    }
    box->Spawn();
    box->PackLoot(model);
}

void LootboxWidget::OpenLootbox() {
    // When the model was gone at spawn time the box was left inactive by Show, and then there is
    // nothing to open.
    if (Lootbox* box = lootbox.Get(); box && box->gameObject()->activeInHierarchy()) {
        box->Open();
    }
}

void LootboxWidget::HideLootBox() {
    if (Lootbox* box = lootbox.Get()) {
        box->Hide();
    }
}

// ---- offer ----

void LootboxWidget::ShowOffer() {
    AdsMediator* mediator = adsMediator.Get();
    if (!mediator) {
        engine::Log::Error("LootboxWidget on '{0}': no adsMediator, so only OK is offered",
                           gameObject()->name());
        // With no mediator no result can arrive, so the OK button is put up as the way out.
        SetOkButtonAs(true);
        return;
    }
    mediator->ShowOffer(OrvelApp::AD_REWARDED_LOOTBOX);
    engine::Ref<LootboxWidget> self(this);
    mediator->callbackResult = [self](ResultMediator result) {
        if (self) {
            self->OnAdsMediatorResult(result);
        }
    };
    SetActive(boostButtonShadow.Get(), true);
}

void LootboxWidget::TakeOffer() {
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->TakeOffer();
    }
}

void LootboxWidget::SetOkButtonAs(bool state) {
    SetActive(okButton.Get(), state);
    SetActive(okButtonShadow.Get(), state);
    // The OK button takes the offer's place: the offer goes whichever way the OK button goes.
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->Disable();
    }
    SetActive(boostButtonShadow.Get(), false);
}

void LootboxWidget::OnAdsMediatorResult(ResultMediator result) {
    // A result that arrives while the widget is not shown or already fading is dropped, so it
    // cannot bring the OK button back or start a chunk.
    if (!isEvaluating_ || leaving_) {
        return;
    }
    if (result == ResultMediator::AdsDone) {
        SetOkButtonAs(true);
        Runtime::StartChunkIn(*world(), kOfferCompletedChunk);
        return;
    }
    OnOkButtonClickHandler();
}

// ---- leave ----

void LootboxWidget::OnOkButtonClickHandler() {
    if (!isEvaluating_ || leaving_) {
        return;
    }
    // Raised before the calls below, so an event from one of them that leads back here stops at
    // the guard and onComplete_ fires once.
    leaving_ = true;
    StopRoutine(presentation_);
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->Disable();
    }
    if (Lootbox* box = lootbox.Get(); box && box->gameObject()->activeInHierarchy()) {
        box->HideLoot();
    }
    // The fade is only started here, so onComplete_ is raised while isEvaluating_ is still set and
    // the model still exists; OnEndHide ends both.
    Hide(false);
    onComplete_.Invoke();
}

void LootboxWidget::InitializeLoot(engine::GameObject& model) {
    // Handing in the held model again must not destroy it, or the widget would keep a reference to
    // a dead object.
    if (loot.Get() != &model) {
        DestroyLoot();
    }
    loot = &model;
}

void LootboxWidget::DestroyLoot() {
    if (engine::GameObject* model = loot.Get()) {
        world()->Destroy(*model);
    }
    loot = nullptr;
}

void LootboxWidget::OnEndHide() {
    // The widget can also be hidden without passing through the leave handler, and the
    // presentation would then still be running.
    StopRoutine(presentation_);
    DestroyLoot();
    TemplateScreen::OnEndHide();
    // Cleared after the model is gone, because this ends Evaluating and lets whoever waits on it
    // move on.
    isEvaluating_ = false;
    leaving_ = false;
}

}  // namespace splice
