#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/IScreenElement.hpp"
#include "game/data/RoadSegmentType.hpp"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Template;
class Text;
class UiMaterial;
}  // namespace engine

namespace splice {

class IngredientData;
class ResultPropertieBarInfluence;

// One ability bar: how good the dummy is on one kind of segment. Values are fills from 0 to
// 1; a bar without influence shows `startFill`. The fill image draws the part beyond its
// material's "_UpgradeMask" in "_UpgradeColor" (see AbilityBarImage), so
// - a gain preview keeps the mask at the committed value and grows the fill to the future
//   value in `increaseColor` (0.25 s); its commit sweeps the mask up to it (0.5 s);
// - a loss preview keeps the fill at the committed value and lowers the mask to the future
//   value, turning the lost part `decreaseColor` (0.25 s); its commit shrinks the fill to it
//   (0.5 s).
// The committed value is the last preview; a commit's argument only decides the direction.
// Previews are ignored while UpgradeProcess is set; a commit clears it when its animation
// ends. QuickUpgrade jumps to the value at once.
class DummyAbilityScreenElement : public engine::Component {
public:
    // A caption per segment kind, authored in the bar template.
    struct PropertyName {
        RoadSegmentType segmentType = RoadSegmentType::Road;
        // Shown when the key has no localised text.
        std::string defaultName;
        std::string localizationKey;
        void VisitFields(engine::FieldVisitor& visitor);
    };

    static constexpr float kPreviewDuration = 0.25f;
    static constexpr float kCommitDuration = 0.5f;

    // Raised whenever UpgradeProcess is set, with the new value.
    engine::Event<bool> OnProgressUpgradeComplete;
    engine::Ref<engine::Text> abilityNameTMP;
    engine::Ref<engine::Image> upgradeFillImage;
    float startFill = 0.25f;
    engine::Vec4 increaseColor{0.3f, 0.85f, 0.35f, 1.0f};
    engine::Vec4 decreaseColor{0.95f, 0.3f, 0.25f, 1.0f};
    // Copied for each bar; without one the fill image's own material (or the default) is.
    std::shared_ptr<engine::UiMaterial> sourceMaterial;
    engine::Vec4 fillColor{1.0f};
    float currentFill = 0.0f;
    float dynamicFill = 0.0f;
    int UpgradeColorId = 0;
    int UpgradeMaskId = 0;
    float upgradeMask = 0.0f;
    float dynamicUpgradeMask = 0.0f;
    std::vector<PropertyName> propertyNames;
    engine::Tween increaseTweener;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnDestroy() override;

    bool UpgradeProcess() const { return upgradeInProgress; }
    void SetUpgradeProcess(bool value) {
        upgradeInProgress = value;
        OnProgressUpgradeComplete.Invoke(value);
    }
    RoadSegmentType SegmentType() const { return segmentType_; }
    // The fill and mask the bar shows now.
    float FillAmount() const;
    float MaterialMask() const;
    engine::Vec4 MaterialColor() const;

    void Initialize(RoadSegmentType segmentType);
    void UpgradeFutureFill(float influenceValue);
    void Upgrade(float influenceValue);
    void QuickUpgrade(float influenceValue);

protected:
    bool upgradeInProgress = false;

private:
    void SetFillColor(const engine::Vec4& color);
    void SetMask(float value);
    void SetFill(float value);
    // Tweens a float of this bar from `from` to `to`, writing it through `apply`.
    engine::Tween TweenValue(float from, float to, float duration,
                             void (*apply)(DummyAbilityScreenElement&, float));

    RoadSegmentType segmentType_ = RoadSegmentType::None;
};

// The laboratory's panel of ability bars, one per segment kind the laboratory's ingredients
// influence, built from `abilityTemplate` under `abilitySpawnParent` in the order the kinds
// first appear. Show activates the panel only when the remote switch
// roadElementsWidgetEnabled is above 0 (the alpha is set or faded in either way) and then
// removes every bar, so the laboratory rebuilds them. Influences are ResultPropertieBarInfluence
// results: per kind, the value added to a bar's start fill; a bar whose kind has no entry gets
// 0.
class DummyAbilityScreen : public engine::Component, public IScreenElement {
public:
    static constexpr float kFadeDuration = 0.3f;

    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Template> abilityTemplate;
    engine::Ref<engine::RectTransform> abilitySpawnParent;
    engine::Tween tweener;

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    // One call per ingredient of the laboratory that is not closed.
    void InitializeAbility(IngredientData& ingredientData);
    void FutureInfluence(const ResultPropertieBarInfluence& influence);
    void UpgradeAbilityByType(const ResultPropertieBarInfluence& influence);
    void QuickUpgradeAbilityByType(const ResultPropertieBarInfluence& influence);
    const std::vector<engine::Ref<DummyAbilityScreenElement>>& AbilityElements() const {
        return abilityElements;
    }
    // The bar of `segmentType`, or null.
    DummyAbilityScreenElement* Ability(RoadSegmentType segmentType) const;

protected:
    std::vector<engine::Ref<DummyAbilityScreenElement>> abilityElements;
    // In insertion order.
    std::vector<std::pair<RoadSegmentType, engine::Ref<DummyAbilityScreenElement>>> abilities;

private:
    engine::CanvasGroup& Group();
    void ClearAbilities();
    void Apply(const ResultPropertieBarInfluence& influence,
               void (DummyAbilityScreenElement::*operation)(float));
};

}  // namespace splice
