/*
 * Shows how far the player has come towards the next new ingredient and hands it over when the
 * progress is full. Evaluating works out the current level's share of the way, FillRoutine
 * animates it, and the end of that tween stores the ingredient and makes the rewarded offer. Leave
 * starts the hide and OnEndHide completes it: clearing `isEvaluating_` lets Evaluating finish, and
 * `onComplete_` is raised only if `leaving_` was set. Tween handles are kept as fields so that a
 * new animation can stop the old one on the same picture.
 */
#include "game/progression/IngredientProgressWidget.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiMaterial.hpp"
#include "game/UI/TextureSprite.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/progression/IngredientProgressImage.hpp"
#include "game/progression/UiSparkles.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice {
namespace {

template <typename T>
void SetActive(T* component, bool active) {
    if (component) {
        component->gameObject()->SetActive(active);
    }
}

// Ownership goes by the ingredient's name, the same key that OnEquipmentUnlocked() stores.
bool HasItem(const std::string& name) {
    const auto& items = PlayerData::Instance().items.Value();
    return std::any_of(items.begin(), items.end(),
                       [&name](const PlayerData::NewItem& item) { return item.name == name; });
}

// The first ingredient of type New the level offers, or null.
IngredientData* NewIngredientOf(const LevelData* level) {
    if (!level) {
        return nullptr;
    }
    for (const LevelIngredient& offered : level->levelIngredients) {
        // An entry marked New but without data is passed over, and the search goes on to the next
        // one.
        if (offered.ingredientType == IngredientType::New && offered.ingredientData) {
            return offered.ingredientData.Get();
        }
    }
    return nullptr;
}

void QuickVibrate() {
    if (VibrationInitiator* vibration = VibrationInitiator::Instance()) {
        vibration->QuickVibrate();
    }
}

// With a config value other than 1 the pictures are shown without the grey mask.
bool MaskSwitchOn() {
    return Orvel::gameConfig().ingredientProgressMaskWinScreen == 1;
}

}  // namespace

void IngredientProgressWidget::VisitFields(engine::FieldVisitor& visitor) {
    TemplateScreen::VisitFields(visitor);
    engine::Field(visitor, "adsMediator", adsMediator);
    engine::Field(visitor, "closedImage", closedImage);
    engine::Field(visitor, "openedImage", openedImage);
    engine::Field(visitor, "outlineImage", outlineImage);
    engine::Field(visitor, "okButton", okButton);
    engine::Field(visitor, "noThanksButton", noThanksButton);
    engine::Field(visitor, "boostButton", boostButton);
    engine::Field(visitor, "ingredientInfoRT", ingredientInfoRT);
    engine::Field(visitor, "ingredientProgressRT", ingredientProgressRT);
    engine::Field(visitor, "openProgressTMP", openProgressTMP);
    engine::Field(visitor, "okButtonShadow", okButtonShadow);
    engine::Field(visitor, "boostButtonShadow", boostButtonShadow);
    engine::Field(visitor, "shine", shine);
    engine::Field(visitor, "shineSpinSpeed", shineSpinSpeed);
    engine::Field(visitor, "unlockFx", unlockFx);
}

void IngredientProgressWidget::Awake() {
    for (engine::Image* image : {closedImage.Get(), openedImage.Get()}) {
        if (image) {
            // Called for its effect: it puts the ingredient shader on both images before a mask
            // value is written.
            IngredientProgressImage::MaterialOf(*image);
        }
    }
    if (closedImage) {
        SetMask(closedImage.Get(), 0.0f);  // the closed picture is the greyed one
    }
    engine::Ref<IngredientProgressWidget> self(this);
    for (engine::Button* button : {okButton.Get(), noThanksButton.Get()}) {
        if (button) {
            button->onClick.AddListener([self] {
                if (self) {
                    self->Leave();
                }
            });
        }
    }
}

void IngredientProgressWidget::Update() {
    if (shineSpinSpeed != 0.0f && shine && shine->gameObject()->activeInHierarchy()) {
        // Wrapped at 360 so that the angle stays small and keeps its precision however long the
        // shine is shown.
        shineAngle_ = std::fmod(shineAngle_ + shineSpinSpeed * world()->time().deltaTime(), 360.0f);
        shine->transform()->SetLocalEulerAngles({0.0f, 0.0f, shineAngle_});
    }
}

// ---- periods ----

IngredientProgressWidget::Period IngredientProgressWidget::CalculatePeriods(
    const std::vector<engine::Ref<LevelData>>& levels, int current,
    IngredientData*& newIngredientData) {
    // Finds the first level at or after `current` that brings a new ingredient and measures the
    // stretch since the one before it. With new ingredients at indexes 2 and 6, index 3 gives the
    // period 0 to 1/4 and index 6 gives 3/4 to 1.
    newIngredientData = nullptr;
    int previous = -1;  // the introducing level before the one found
    for (int index = 0; index < static_cast<int>(levels.size()); ++index) {
        IngredientData* introduced = NewIngredientOf(levels[static_cast<size_t>(index)].Get());
        if (!introduced) {
            continue;
        }
        if (index < current) {
            previous = index;
            continue;
        }
        newIngredientData = introduced;
        // With no earlier introduction the stretch counts from the first level. For an ingredient
        // at index 2, index 0 gives 0 to 1/3 and index 2 gives 2/3 to 1.
        if (previous < 0) {
            const float steps = static_cast<float>(index + 1);
            return {static_cast<float>(current) / steps, static_cast<float>(current + 1) / steps};
        }
        // On the introducing level itself the second numerator equals `steps`, so the end is
        // exactly 1 and the later `end >= 1.0f` test holds.
        const float steps = static_cast<float>(index - previous);
        return {static_cast<float>(current - previous - 1) / steps,
                static_cast<float>(current - previous) / steps};
    }
    // No new ingredient lies ahead. The null pointer tells the caller so, and Evaluating() then
    // leaves the period unused.
    return {};
}

IngredientProgressWidget::Period IngredientProgressWidget::CalculatePeriods(
    IngredientData*& newIngredientData) const {
    // Cleared first, so each early return below reads as nothing to show.
    newIngredientData = nullptr;
    LevelSystem* system = world()->FindObjectOfType<LevelSystem>(false);
    if (!system) {
        engine::Log::Warning("IngredientProgressWidget: no LevelSystem, no progress to show");
        return {};
    }
    const LevelsContainer* container = system->LevelsContainer();
    if (!container) {
        return {};
    }
    // The position the stored level plays, so a level listed twice counts where it is played.
    const int current = LevelSystem::LevelIndex(PlayerData::Instance().level.Value(),
                                                static_cast<int>(container->levels.size()),
                                                container->repeatStartLevelNumber);
    if (current < 0) {
        return {};
    }
    return CalculatePeriods(container->levels, current, newIngredientData);
}

// ---- show and evaluation ----

void IngredientProgressWidget::Show(bool immediately) {
    // Leave() does nothing until `isEvaluating_` is set, so this is also what makes the exit
    // buttons work.
    leaving_ = false;
    TemplateScreen::Show(immediately);
    isEvaluating_ = true;
}

// Resets the look, fills the progress if there is something to unlock, then idles until
// OnEndHide() clears `isEvaluating_`.
engine::Routine IngredientProgressWidget::Evaluating() {
    IngredientData* ingredient = nullptr;
    const Period period = CalculatePeriods(ingredient);
    SetActive(shine.Get(), false);
    if (MaskSwitchOn()) {
        SetMask(openedImage.Get(), 0.0f);
    } else {
        DisableIngredientProgressMask();
    }
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->Disable();
    }
    SetActive(boostButtonShadow.Get(), false);
    SetOkButtonAs(false);

    if (ingredient && !HasItem(ingredient->name())) {
        ShowInfo(true, true);
        StopRoutine(fillRoutine_);
        fillRoutine_ = StartRoutine(FillRoutine(*ingredient, period));
        // This wait covers only the start delay and the launch of the tween. FillRoutine() ends
        // there, and the fill itself plays on during the loop at the end.
        while (fillRoutine_.IsRunning()) {
            co_await engine::Wait::NextFrame{};
        }
    } else {
        // With no ingredient ahead, or one already owned, the player gets the OK button at once
        // and sees no progress.
        SetOkButtonAs(true);
        ShowInfo(false, false);
    }
    while (isEvaluating_) {
        co_await engine::Wait::NextFrame{};
    }
}

engine::Routine IngredientProgressWidget::FillRoutine(IngredientData& ingredient, Period period) {
    engine::Ref<IngredientData> target(&ingredient);
    SetupEquipmentImages(ingredient);
    // A stretch that ends below 1 unlocks nothing, so the player may leave while it fills. A full
    // one holds the OK button back, because the offer comes first.
    if (period.end < 1.0f) {
        SetOkButtonAs(true);
        ShowInfo(true, true);
    } else {
        SetOkButtonAs(false);
    }
    // Shown before the delay, so the fill and the text of an earlier showing are not seen while
    // waiting.
    UpdateIngredientProgress(period.start);
    co_await engine::Wait::Seconds{kShowStartDelay};

    fillTween_.Kill();
    engine::Ref<IngredientProgressWidget> self(this);
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    if (!tweens) {
        co_return;
    }
    const float end = period.end;
    fillTween_ = tweens->To<float>([start = period.start] { return start; },
                                   [self](const float& value) {
                                       if (self) {
                                           self->UpdateIngredientProgress(value);
                                       }
                                   },
                                   end, kFillDuration);
    fillTween_.SetTarget(*this)
        .OnStart([] {
            if (VibrationInitiator* vibration = VibrationInitiator::Instance()) {
                vibration->UpdateVibrationByType(VibrationInitiator::VibrationPalleteType::Default);
            }
        })
        .OnComplete([self, target, end] {
            // Stopped before the widget is checked, so the vibration ends even when the widget is
            // already gone.
            if (VibrationInitiator* vibration = VibrationInitiator::Instance()) {
                vibration->StopVibration();
            }
            if (!self) {
                return;
            }
            self->UpdateIngredientProgress(end);
            // Only the level that introduces the ingredient reaches 1; a period of 0 to 1/4 just
            // stops at 25%.
            if (end >= 1.0f && target) {
                self->OnEquipmentUnlocked(*target);
            }
        });
}

std::string IngredientProgressWidget::PercentText(float value) {
    // Converting NaN or infinity to int has no defined result, so both read as 0%. Other values
    // are rounded down: 1/3 gives 33.3 and shows 33%.
    if (!std::isfinite(value)) {
        value = 0.0f;
    }
    // A millionth of tolerance keeps exact steps such as 0.7 at 70 % despite float rounding;
    // a value visibly below 1 still reads 99 %.
    const int percent = static_cast<int>(std::floor(value * 100.0f + 1e-4f));
    return fmt::format("{}%", percent);
}

void IngredientProgressWidget::UpdateIngredientProgress(float value) {
    if (engine::Text* label = openProgressTMP.Get()) {
        label->text = PercentText(value);
    }
    if (engine::Image* opened = openedImage.Get()) {
        // The finite test comes first because std::clamp would let NaN through.
        opened->fillAmount = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    }
}

void IngredientProgressWidget::SetupEquipmentImages(IngredientData& ingredientData) {
    // Closed and opened picture share one sprite, so the filled part of the opened one matches the
    // closed one.
    const engine::Sprite sprite = SpriteOf(ingredientData.sprite.Get());
    if (engine::Image* closed = closedImage.Get()) {
        closed->sprite = sprite;
    }
    if (engine::Image* opened = openedImage.Get()) {
        opened->sprite = sprite;
    }
    if (engine::Image* outline = outlineImage.Get()) {
        outline->sprite = SpriteOf(ingredientData.outlineSprite.Get());
    }
}

// ---- unlock and offer ----

void IngredientProgressWidget::OnEquipmentUnlocked(IngredientData& ingredientData) {
    const std::string& name = ingredientData.name();
    // Stored before any animation or offer, so refusing the offer does not lose the ingredient.
    // The name is looked up again here to keep the list free of duplicates.
    PlayerData::Instance().items.Modify([&name](std::vector<PlayerData::NewItem>& items) {
        const bool owned = std::any_of(items.begin(), items.end(),
                                       [&name](const auto& item) { return item.name == name; });
        if (!owned) {
            items.emplace_back(name, true);
        }
    });

    ScalePulse(closedImage.Get(), 1.15f, 0.1f, 0.2f, closedPulse_);
    if (closedImage) {
        QuickVibrate();
    }
    ScalePulse(openedImage.Get(), 1.15f, 0.1f, 0.2f, openedPulse_);
    // With the switch on, Evaluating() set the opened picture's mask to 0, and here it goes to 1.
    // With the switch off it is at 1 already.
    if (openedImage && MaskSwitchOn()) {
        UpdateIngredientMask(1.0f, kUnlockMaskDuration);
    }
    ScalePulse(outlineImage.Get(), 1.15f, 0.1f, 0.2f, outlinePulse_);

    SetActive(ingredientProgressRT.Get(), false);
    if (engine::Image* burst = shine.Get()) {
        shineTween_.Kill();
        burst->gameObject()->SetActive(true);
        // Shrunk to nothing first so that it grows into view. Once the object is active, Update()
        // keeps it turning.
        burst->transform()->SetLocalScale(glm::vec3(0.0f));
        shineTween_ = engine::Tweens::Scale(*burst->transform(), 1.0f, kShineGrowDuration);
    }
    if (UiSparkles* fx = unlockFx.Get()) {
        fx->Play();
    }

    AdsMediator* mediator = adsMediator.Get();
    if (!mediator) {
        engine::Log::Error("IngredientProgressWidget: no adsMediator to offer the reward");
        // FillRoutine() hid the OK button for a full period, so it is brought back here when no
        // offer can be made.
        SetOkButtonAs(true);
        return;
    }
    // Only one subscription id is kept, so an older one is removed before it is overwritten.
    UnsubscribeTap();
    tapSubscription_ = mediator->OnClick.Subscribe([] { Orvel::Kit().trackChunkCompleted(); });
    tapSubscribed_ = true;

    // Unknown ingredients share one fixed key. The others get a key built from the finish part and
    // the ingredient's own reward key.
    const std::string key =
        ingredientData.isUnknown
            ? std::string(OrvelApp::AD_REWARDED_INGREDIENT_ON_FNISH_UNKNOWN)
            : OrvelApp::ToRewardKey({kOnFinishRewardPart, ingredientData.adsRwardKey});
    mediator->ShowOffer(key);
    engine::Ref<IngredientProgressWidget> self(this);
    mediator->callbackResult = [self](ResultMediator result) {
        if (self) {
            self->OnAdsMediatorResult(result);
        }
    };
    SetActive(boostButtonShadow.Get(), true);
}

// After AdsDone the screen stays up with the OK button and the reward chunk starts. With another
// result it leaves at once; the ingredient is already stored either way.
void IngredientProgressWidget::OnAdsMediatorResult(ResultMediator result) {
    UnsubscribeTap();
    if (result == ResultMediator::AdsDone) {
        SetOkButtonAs(true);
        Runtime::StartChunkIn(*world(), kRewardChunk);
        return;
    }
    Leave();
}

// The flag makes repeated calls harmless, which is needed because both the offer's result and
// Leave() come through here.
void IngredientProgressWidget::UnsubscribeTap() {
    if (!tapSubscribed_) {
        return;
    }
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->OnClick.Unsubscribe(tapSubscription_);
    }
    tapSubscribed_ = false;
}

// ---- look ----

void IngredientProgressWidget::SetMask(engine::Image* image, float value) {
    if (image) {
        IngredientProgressImage::MaterialOf(*image).SetFloat(kColorTextureMask, value);
    }
}

void IngredientProgressWidget::UpdateIngredientMask(float targetMask, float duration) {
    engine::Image* opened = openedImage.Get();
    if (!opened) {
        return;
    }
    maskTween_.Kill();
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    // Very short times, and a missing tween manager, set the mask at once instead of animating it.
    if (duration < 0.01f || !tweens) {
        SetMask(opened, targetMask);
        return;
    }
    engine::Ref<engine::Image> ref(opened);
    maskTween_ = tweens->To<float>(
        [ref] {
            // The tween starts from the mask the material holds now, so a change made part way
            // does not jump.
            return ref ? IngredientProgressImage::MaterialOf(*ref).GetFloat(kColorTextureMask, 1.0f)
                       : 0.0f;
        },
        [ref](const float& value) {
            if (ref) {
                IngredientProgressImage::MaterialOf(*ref).SetFloat(kColorTextureMask, value);
            }
        },
        targetMask, duration);
    maskTween_.SetTarget(*opened);
}

void IngredientProgressWidget::DisableIngredientProgressMask() {
    // A mask tween still running would write over the values set below.
    maskTween_.Kill();
    SetMask(openedImage.Get(), 1.0f);
    SetMask(closedImage.Get(), 1.0f);
}

// The OK button and the offer exclude each other: showing the button disables the mediator and
// hides the boost shadow. Hiding it leaves the offer as it is.
void IngredientProgressWidget::SetOkButtonAs(bool state) {
    SetActive(okButton.Get(), state);
    SetActive(okButtonShadow.Get(), state);
    if (state) {
        if (AdsMediator* mediator = adsMediator.Get()) {
            mediator->Disable();
        }
        SetActive(boostButtonShadow.Get(), false);
    }
}

void IngredientProgressWidget::ShowInfo(bool infoShown, bool progressShown) {
    SetActive(ingredientInfoRT.Get(), infoShown);
    SetActive(ingredientProgressRT.Get(), progressShown);
}

void IngredientProgressWidget::ScalePulse(engine::Image* image, float peak, float up, float down,
                                          engine::Tween& slot) {
    if (!image) {
        return;
    }
    slot.Kill();
    engine::Transform& target = *image->transform();
    // An interrupted pulse may have left the image part grown, so each one starts again from full
    // size. This also means the image is expected to rest at scale 1.
    target.SetLocalScale(glm::vec3(1.0f));
    engine::Sequence pulse = engine::Tweens::Sequence();
    pulse.Append(engine::Tweens::Scale(target, peak, up))
        .Append(engine::Tweens::Scale(target, 1.0f, down))
        .SetTarget(*image);
    // Kept so that the next pulse on the same image can stop this one.
    slot = pulse;
}

void IngredientProgressWidget::Pulse() {
    // Uses the same handle as the unlock pulse, so whichever starts later replaces the other.
    ScalePulse(closedImage.Get(), 1.2f, 0.1f, 0.1f, closedPulse_);
}

// ---- leave ----

void IngredientProgressWidget::Leave() {
    // Lets one leave through per showing: a second click during the hide finds `leaving_` set, and
    // a click after it finds `isEvaluating_` cleared.
    if (leaving_ || !isEvaluating_) {
        return;
    }
    // Set before Hide(), since OnEndHide() reads it to tell a leave from a hide that came from
    // elsewhere.
    leaving_ = true;
    UnsubscribeTap();
    if (AdsMediator* mediator = adsMediator.Get()) {
        mediator->Disable();
    }
    Hide(false);
}

void IngredientProgressWidget::OnEndHide() {
    TemplateScreen::OnEndHide();
    isEvaluating_ = false;
    // A fill tween already running plays out (an unlock is stored when it ends); the wait
    // before it is dropped.
    StopRoutine(fillRoutine_);
    if (leaving_) {
        // Cleared before the event, so a listener that shows the widget again does not have its
        // new state overwritten afterwards.
        leaving_ = false;
        onComplete_.Invoke();
    }
}

}  // namespace splice
