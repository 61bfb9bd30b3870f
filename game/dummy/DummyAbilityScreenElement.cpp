/*
 * Animates the fill and the colour mask of one ability bar. `currentFill` and `upgradeMask` hold
 * the committed state, while `dynamicFill` and `dynamicUpgradeMask` follow the preview. Initialize
 * comes first, then UpgradeFutureFill moves one dynamic value, and Upgrade takes its end value
 * from there; QuickUpgrade sets all four without a tween. One tween handle serves previews and
 * commits, so each stops the one before it. Upgrade only clears the progress flag; setting it is
 * left to the caller.
 */
#include "engine/assets/FieldVisitor.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiMaterial.hpp"
#include "game/UI/AbilityBarImage.hpp"
#include "game/devtools/Localization/LocalizationFieldAttribute.hpp"
#include "game/devtools/Localization/LocalizationText.hpp"
#include "game/dummy/DummyAbilityScreen.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void DummyAbilityScreenElement::PropertyName::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "segmentType", segmentType);
    engine::Field(visitor, "defaultName", defaultName);
    LocalizationField(visitor, "localizationKey", localizationKey);
}

void DummyAbilityScreenElement::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "abilityNameTMP", abilityNameTMP);
    engine::Field(visitor, "upgradeFillImage", upgradeFillImage);
    engine::Field(visitor, "startFill", startFill);
    engine::Field(visitor, "increaseColor", increaseColor);
    engine::Field(visitor, "decreaseColor", decreaseColor);
    engine::Field(visitor, "propertyNames", propertyNames);
}

void DummyAbilityScreenElement::OnDestroy() {
    increaseTweener.Kill();
}

// Reads the image rather than `currentFill`, because during a gain preview the image is ahead of
// the committed value. Without an image the committed value is returned.
float DummyAbilityScreenElement::FillAmount() const {
    const engine::Image* image = upgradeFillImage.Get();
    return image ? image->fillAmount : currentFill;
}

float DummyAbilityScreenElement::MaterialMask() const {
    const engine::Image* image = upgradeFillImage.Get();
    return image && image->material ? image->material->GetFloat(AbilityBarImage::kUpgradeMask)
                                    : upgradeMask;
}

engine::Vec4 DummyAbilityScreenElement::MaterialColor() const {
    const engine::Image* image = upgradeFillImage.Get();
    return image && image->material ? image->material->GetColor(AbilityBarImage::kUpgradeColor)
                                    : fillColor;
}

// The colour is stored even when there is no material to receive it, so MaterialColor can still
// answer.
void DummyAbilityScreenElement::SetFillColor(const engine::Vec4& color) {
    fillColor = color;
    if (engine::Image* image = upgradeFillImage.Get(); image && image->material) {
        image->material->SetColor(AbilityBarImage::kUpgradeColor, fillColor);
    }
}

// SetMask and SetFill write only what is drawn. The caller has to keep the matching member in
// step, as the tween callbacks below do.
void DummyAbilityScreenElement::SetMask(float value) {
    if (engine::Image* image = upgradeFillImage.Get(); image && image->material) {
        image->material->SetFloat(AbilityBarImage::kUpgradeMask, value);
    }
}

void DummyAbilityScreenElement::SetFill(float value) {
    if (engine::Image* image = upgradeFillImage.Get()) {
        image->fillAmount = value;
    }
}

engine::Tween DummyAbilityScreenElement::TweenValue(float from, float to, float duration,
                                                    void (*apply)(DummyAbilityScreenElement&,
                                                                  float)) {
    // The tween may outlive the bar, so it holds a reference and tests it at each step. `apply` is
    // a plain function pointer, so the lambdas passed in cannot capture and receive the bar as an
    // argument instead.
    engine::Ref<DummyAbilityScreenElement> self(this);
    return engine::Tweens::Float(from, to, duration,
                                 [self, apply](float value) {
                                     if (DummyAbilityScreenElement* bar = self.Get()) {
                                         apply(*bar, value);
                                     }
                                 })
        .SetTarget(*this);
}

void DummyAbilityScreenElement::Initialize(RoadSegmentType segmentType) {
    segmentType_ = segmentType;
    // The first entry for the kind decides the caption; when there is none, the text authored in
    // the template stays.
    for (const PropertyName& name : propertyNames) {
        if (name.segmentType != segmentType) {
            continue;
        }
        engine::Text* caption = abilityNameTMP.Get();
        auto* localized = caption ? caption->GetComponent<LocalizationText>() : nullptr;
        if (localized) {
            // The caption's own localised text follows later language changes too.
            localized->SetKey(name.localizationKey);
        } else if (caption) {
            IOrvelKit& kit = Orvel::Kit();
            caption->text =
                !name.localizationKey.empty() && kit.hasLocalizedMessage(name.localizationKey)
                    ? kit.getLocalizedString(name.localizationKey)
                    : name.defaultName;
        }
        break;
    }
    increaseTweener.Kill();
    fillColor = increaseColor;
    // All four values start equal, so no part of the fill lies beyond the mask and the upgrade
    // colour does not show.
    currentFill = dynamicFill = upgradeMask = dynamicUpgradeMask = startFill;
    UpgradeColorId = engine::PropertyToID(AbilityBarImage::kUpgradeColor);
    UpgradeMaskId = engine::PropertyToID(AbilityBarImage::kUpgradeMask);
    if (engine::Image* image = upgradeFillImage.Get()) {
        image->fillAmount = startFill;
        // A material of its own, so that bars do not share their masks.
        const std::shared_ptr<engine::UiMaterial>& source =
            sourceMaterial ? sourceMaterial : image->material;
        // `source` may refer to this very `image->material`; the copy is complete before the
        // assignment replaces it.
        image->material = source ? std::make_shared<engine::UiMaterial>(*source)
                                 : std::make_shared<engine::UiMaterial>();
    }
    // Colour and mask are written only after the bar has its own material; any earlier they would
    // land on the one it was copied from.
    SetFillColor(fillColor);
    SetMask(upgradeMask);
}

void DummyAbilityScreenElement::UpgradeFutureFill(float influenceValue) {
    if (upgradeInProgress) {
        return;
    }
    // The influence counts from the start fill, not from what is shown, so repeating a preview
    // gives the same target: 0.25 + 0.25 = 0.5 each time.
    const float target = startFill + influenceValue;
    increaseTweener.Kill();
    // A gain preview that was cut short may have left the image longer than the committed fill, so
    // it is put back before the new direction is chosen.
    SetFill(currentFill);
    // Loss, for example from 0.5 with an influence of 0 and a start fill of 0.25: the fill stays
    // at 0.5 and the mask falls from 0.5 to 0.25, which colours the part between them.
    if (currentFill > target) {
        SetFillColor(decreaseColor);
        dynamicUpgradeMask = currentFill;
        SetMask(currentFill);
        increaseTweener = TweenValue(currentFill, target, kPreviewDuration,
                                     [](DummyAbilityScreenElement& bar, float value) {
                                         bar.dynamicUpgradeMask = value;
                                         bar.SetMask(value);
                                     });
    } else {
        // Gain, for example from 0.25 to 0.5: the mask stays at 0.25 and the fill grows past it.
        // An unchanged target also comes here and animates over no distance.
        SetFillColor(increaseColor);
        SetMask(currentFill);
        dynamicFill = currentFill;
        increaseTweener = TweenValue(currentFill, target, kPreviewDuration,
                                     [](DummyAbilityScreenElement& bar, float value) {
                                         bar.dynamicFill = value;
                                         bar.SetFill(value);
                                     });
    }
}

// Expects a preview of the same influence beforehand. `target` is only compared with `currentFill`
// to pick the direction; the end value is whatever the preview left in the dynamic member for that
// direction.
void DummyAbilityScreenElement::Upgrade(float influenceValue) {
    const float target = startFill + influenceValue;
    // A preview still running commits to where it is heading.
    increaseTweener.Kill(true);
    engine::Ref<DummyAbilityScreenElement> self(this);
    if (currentFill > target) {
        SetFillColor(decreaseColor);
        // The mask settles at once and the fill follows, from 0.5 down to 0.25 in the loss
        // example. `currentFill` moves with the tween, so it holds the new committed value only
        // when the tween has ended.
        upgradeMask = dynamicUpgradeMask;
        SetMask(upgradeMask);
        increaseTweener = TweenValue(currentFill, upgradeMask, kCommitDuration,
                                     [](DummyAbilityScreenElement& bar, float value) {
                                         bar.currentFill = value;
                                         bar.SetFill(value);
                                     });
    } else {
        SetFillColor(increaseColor);
        // Here the fill settles at once and the mask catches up, from 0.25 to 0.5 in the gain
        // example, until nothing is left in the upgrade colour.
        currentFill = dynamicFill;
        SetFill(currentFill);
        increaseTweener = TweenValue(upgradeMask, currentFill, kCommitDuration,
                                     [](DummyAbilityScreenElement& bar, float value) {
                                         bar.upgradeMask = value;
                                         bar.SetMask(value);
                                     });
    }
    // Clearing the flag lets previews through again and raises OnProgressUpgradeComplete with
    // false.
    increaseTweener.OnComplete([self] {
        if (DummyAbilityScreenElement* bar = self.Get()) {
            bar->SetUpgradeProcess(false);
        }
    });
}

void DummyAbilityScreenElement::QuickUpgrade(float influenceValue) {
    const float target = startFill + influenceValue;
    increaseTweener.Kill();
    // All four values are set, not just the two drawn ones, so that the next preview or commit
    // does not start from an older preview's numbers. The colour can stay as it is, because fill
    // and mask end at the same point.
    currentFill = dynamicFill = target;
    upgradeMask = dynamicUpgradeMask = target;
    SetFill(target);
    SetMask(target);
}

}  // namespace splice
