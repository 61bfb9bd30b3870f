#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/events/Event.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/publisher/ResultMediator.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace splice {

class AdsMediator;
class Lootbox;

// The win widget that hands over an epic ingredient in a lootbox. The ingredient was stored
// as owned when the lootbox was set up (LootboxSystem); this widget only presents it, and how
// the player leaves never changes what was granted.
//
// Show: the boost shadow on, the box hidden, the mediator disabled, the widget active,
// IsEvaluating set, then a 0.3 s fade in (alpha 1 at once when `immediately`). With a loot
// model waiting (InitializeLoot) the presentation runs:
//   SetOkButtonAs(false); 0.3 s; the box shows, spawns and packs the model (scale 0); 1.5 s;
//   the box opens (the model drops out 3 s later); 4.8 s; the box hides; 1 s; the first
//   ConstantRotator under the widget starts spinning; 1 s; ShowOffer().
// So the offer "ad_rewarded_lootbox" comes 8.6 s after Show, and the mediator's no-thanks
// button 3 s (real time) after that.
//
// Offer results: AdsDone switches to the OK button and starts the chunk
// "win_ui_lootBox_complite_started" with the next chunk number; NoThanks and AdsAbort leave at
// once. Each tap on the offer button completes the current chunk.
//
// Leaving (OK, the no-thanks button, or the box's OnLootBackHided): the model shrinks away,
// the widget fades out (0.3 s) and OnComplete is raised, once per Show. At the end of the fade
// the model is destroyed, IsEvaluating is cleared and the widget deactivates; Evaluating()
// ends then. Hiding the widget at once (the win sequence cut short) also destroys the model.
class LootboxWidget : public TemplateScreen, public IWinScreenElement {
public:
    static constexpr float kSpawnDelay = 0.3f;
    static constexpr float kOpenDelay = 1.5f;
    static constexpr float kHideDelay = 4.8f;
    static constexpr float kSpinDelay = 1.0f;
    static constexpr float kOfferDelay = 1.0f;
    static constexpr const char* kOfferCompletedChunk = "win_ui_lootBox_complite_started";

    engine::Ref<AdsMediator> adsMediator;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> noThanksButton;
    // The mediator's offer button.
    engine::Ref<engine::Button> boostButton;
    engine::Ref<engine::Image> okButtonShadow;
    engine::Ref<engine::Image> boostButtonShadow;
    engine::Ref<splice::Lootbox> lootbox;
    // The model waiting to be shown, or being shown; owned by this widget.
    engine::Ref<engine::GameObject> loot;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // IWinScreenElement
    bool IsEvaluating() const override { return isEvaluating_; }
    void SetIsEvaluating(bool value) override { isEvaluating_ = value; }
    engine::Event<>& OnComplete() override { return onComplete_; }
    engine::Routine Evaluating() override;

    void Show(bool immediately) override;
    void OnEndHide() override;

    // Keeps `model` as the one to show next, destroying the one held before (if another).
    void InitializeLoot(engine::GameObject& model);
    // The presentation of `lootObject` (Show starts it).
    engine::Routine SpawnLoot(engine::Ref<engine::GameObject> lootObject);
    void SpawnLootbox(engine::GameObject& model);
    void OpenLootbox();
    void HideLootBox();
    void ShowOffer();
    void SetOkButtonAs(bool state);
    void TakeOffer();
    void OnAdsMediatorResult(ResultMediator result);
    // Leaves the widget; ignored while it is not shown or already leaving.
    void OnOkButtonClickHandler();

    // The presentation is running (from Show until the offer is up or the widget leaves).
    bool IsPresenting() const { return presentation_.IsRunning(); }

private:
    void DestroyLoot();

    bool isEvaluating_ = false;
    bool leaving_ = false;
    engine::Event<> onComplete_;
    engine::RoutineHandle presentation_;
    engine::Subscription offerClicks_;
    engine::Subscription backHided_;
};

}  // namespace splice
