#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/publisher/ResultMediator.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace splice {

class AdsMediator;
class IngredientData;
class UiSparkles;
class LevelData;

// The last win widget: shows how close the player is to the next new ingredient and unlocks it
// when the fill reaches 100 %.
//
// Progress: in the current level list, the levels that offer an ingredient of type New are the
// "introducing" levels. The fill grows by one equal step per level from the previous
// introducing level (or from the first level) and reaches exactly 1 on the introducing level
// itself (CalculatePeriods). Evaluating() fills the opened picture from the period's start to
// its end (0.5 s shown, then a 0.5 s tween with a continuous vibration); at 1 the ingredient is
// stored as owned at once, the pictures pulse, colour in and a shine grows behind them, and the
// mediator offers the "on_fnish" reward. With no introducing level ahead, or with the next
// ingredient already owned, the widget only offers OK.
//
// Leaving (OK, the no-thanks link, or a declined or aborted offer) fades the widget out; at the
// end of the fade IsEvaluating is cleared, the widget deactivates and OnComplete is raised, once
// per Show. A watched ad switches the widget to its OK button.
//
// The opened and closed pictures draw with the ingredient interface material (see
// IngredientProgressImage::MaterialOf): "_ColorTextureMask" 0 greys them, 1 shows the colours.
class IngredientProgressWidget : public TemplateScreen, public IWinScreenElement {
public:
    // A period of the fill: values 0..1.
    struct Period {
        float start = 0.0f;
        float end = 0.0f;
        bool operator==(const Period&) const = default;
    };

    static constexpr float kShowStartDelay = 0.5f;
    static constexpr float kFillDuration = 0.5f;
    static constexpr float kUnlockMaskDuration = 0.3f;
    static constexpr float kShineGrowDuration = 0.3f;
    static constexpr const char* kColorTextureMask = "_ColorTextureMask";
    static constexpr const char* kOnFinishRewardPart = "on_fnish";
    static constexpr const char* kRewardChunk = "win_ui_reward_started";

    engine::Ref<AdsMediator> adsMediator;
    engine::Ref<engine::Image> closedImage;
    engine::Ref<engine::Image> openedImage;
    engine::Ref<engine::Image> outlineImage;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Button> boostButton;
    engine::Ref<engine::RectTransform> ingredientInfoRT;
    engine::Ref<engine::RectTransform> ingredientProgressRT;
    engine::Ref<engine::Text> openProgressTMP;
    engine::Ref<engine::Image> okButtonShadow;
    engine::Ref<engine::Image> boostButtonShadow;
    engine::Ref<engine::Image> shine;
    // Degrees per second the shine turns while it is shown (0: still).
    float shineSpinSpeed = 0.0f;
    // Optional glints burst out when the ingredient unlocks.
    engine::Ref<UiSparkles> unlockFx;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;

    // IWinScreenElement
    bool IsEvaluating() const override { return isEvaluating_; }
    void SetIsEvaluating(bool value) override { isEvaluating_ = value; }
    engine::Event<>& OnComplete() override { return onComplete_; }
    engine::Routine Evaluating() override;

    void Show(bool immediately) override;
    void OnEndHide() override;

    // The period of the current level toward the next introducing level at or after it, and
    // that level's new ingredient; (0, 0) and null when there is none.
    Period CalculatePeriods(IngredientData*& newIngredientData) const;
    // The same rule over a level list and the current level's index in it.
    static Period CalculatePeriods(const std::vector<engine::Ref<LevelData>>& levels, int current,
                                   IngredientData*& newIngredientData);
    // The label (whole percent, truncated, and "%") and the opened picture's fill.
    void UpdateIngredientProgress(float value);
    void OnEquipmentUnlocked(IngredientData& ingredientData);
    // Tweens the opened picture's "_ColorTextureMask" to `targetMask`; at once when `duration`
    // is below 0.01 s.
    void UpdateIngredientMask(float targetMask, float duration);
    // Shows both pictures in colour.
    void DisableIngredientProgressMask();
    void SetOkButtonAs(bool state);
    void SetupEquipmentImages(IngredientData& ingredientData);
    void Pulse();
    // OK, no-thanks and a declined offer: fade out, then OnComplete. Ignored while not shown or
    // already leaving.
    void Leave();

    // The label text for a value: its whole percent, truncated, followed by "%".
    static std::string PercentText(float value);

private:
    engine::Routine FillRoutine(IngredientData& ingredient, Period period);
    void OnAdsMediatorResult(ResultMediator result);
    void UnsubscribeTap();
    void ShowInfo(bool infoShown, bool progressShown);
    void SetMask(engine::Image* image, float value);
    void ScalePulse(engine::Image* image, float peak, float up, float down, engine::Tween& slot);

    bool isEvaluating_ = false;
    bool leaving_ = false;
    engine::Event<> onComplete_;
    engine::Tween fillTween_;
    engine::Tween maskTween_;
    engine::Tween shineTween_;
    engine::Tween closedPulse_;
    engine::Tween openedPulse_;
    engine::Tween outlinePulse_;
    engine::RoutineHandle fillRoutine_;
    engine::SubscriptionId tapSubscription_{};
    bool tapSubscribed_ = false;
    float shineAngle_ = 0.0f;
};

}  // namespace splice
