#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/progression/IFortuneWheelStorable.hpp"
#include "game/publisher/ResultMediator.hpp"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace splice {

class AdsMediator;
class FortuneWheel;
class IngredientData;
class UiSparkles;

// The fortune wheel's screen element: the rewarded offer, the spin and the prize display.
//
// Show: the wheel is rebuilt (turned back to 0), the prize group hidden, the dust on, and the
// mediator shows the offer "ad_rewarded_fortune_wheel". AdsDone hides the boost button and
// spins; NoThanks or AdsAbort leave at once with no prize. When the wheel stops on a prize,
// OnFortuneWheelComplete hears it, the prize icon and outline are set, and after
// delayToHideAfterCompleteWheel (1 s) the wheel group fades out, 0.5 s later the prize group
// fades in, timeToShowPrize (2 s) later the widget leaves. Leaving fades the widget out and
// raises OnOkButtonClick with the prize (null when the wheel did not spin), once per Show.
class FortuneWheelWidget : public TemplateScreen {
public:
    using Storable = IFortuneWheelStorable<IngredientData>;

    static constexpr float kGroupFade = 0.3f;
    static constexpr float kBetweenGroups = 0.5f;

    // The wheel stopped on a prize.
    engine::Event<Storable*> OnFortuneWheelComplete;
    // The widget left, with the prize won (null when the wheel did not spin).
    engine::Event<Storable*> OnOkButtonClick;

    engine::Ref<AdsMediator> adsMediator;
    std::vector<engine::Ref<UiSparkles>> dusts;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Button> boostButton;
    engine::Ref<engine::GameObject> okButtonShadow;
    engine::Ref<engine::GameObject> boostButtonShadow;
    engine::Ref<FortuneWheel> fortuneWheel;
    float delayToHideAfterCompleteWheel = 1.0f;
    engine::Ref<engine::CanvasGroup> wheelGroup;
    engine::Ref<engine::CanvasGroup> prizeGroup;
    engine::Ref<engine::Image> iconOutlineImage;
    engine::Ref<engine::Image> iconImage;
    float timeToShowPrize = 2.0f;
    Storable* fortuneWheelStorable = nullptr;
    bool prizeActivated = false;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    void ShowOffer();
    void SetOkButtonAs(bool state);
    void SetRewardButtonAs(bool state);
    void OnOkButtonClickHandler();

private:
    void OnAdsMediatorResult(ResultMediator result);
    void OnPrize(Storable* prize);
    void TakeOffer() {}
    void FadeGroup(engine::CanvasGroup* target, float alpha, bool immediately, engine::Tween& slot);
    void SetDusts(bool on);
    engine::Routine PrizeRoutine();

    engine::Tween wheelFade_;
    engine::Tween prizeFade_;
    engine::RoutineHandle prizeRoutine_;
    engine::SubscriptionId clickSubscription_{};
    engine::SubscriptionId wheelSubscription_{};
    bool subscribed_ = false;
    bool left_ = true;
};

}  // namespace splice
