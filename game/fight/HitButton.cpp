/*
 * Accumulates a charge, slides a ring towards it and makes the button pressable once that slide
 * ends full. UpdateDelay changes the charge and hands it to FillTo, whose completion callback
 * calls EnableCombo; from then on clicks reach OnKlick and, through it, the subscribers of
 * OnEnterEvent. The value in delay and the flag charged_ are separate: delay is 1 as soon as the
 * last charge arrives, while charged_ follows when the slide is over. ResetState clears both.
 */
#include "game/fight/HitButton.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/render/Texture.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/TextureSprite.hpp"

namespace splice {

void HitButton::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "outline", outline);
    engine::Field(v, "iconImage", iconImage);
    engine::Field(v, "iconSuperHitImage", iconSuperHitImage);
    engine::Field(v, "canvasGroup", canvasGroup);
    engine::Field(v, "cikleImage", cikleImage);
    engine::Field(v, "panelScale", panelScale);
    engine::Field(v, "delay", delay);
    engine::Field(v, "propertyData", propertyData);
    engine::Field(v, "button", button);
}

void HitButton::Start() {
    FindButton();
}

engine::Button* HitButton::FindButton() {
    if (!button) {
        button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    }
    return button.Get();
}

void HitButton::SetIcon(engine::Texture* icon) {
    const engine::Sprite sprite = SpriteOf(icon);
    if (iconImage) {
        iconImage->sprite = sprite;
    }
    if (iconSuperHitImage) {
        iconSuperHitImage->sprite = sprite;
    }
}

void HitButton::UpdateDelay(float value) {
    if (delay == 1.0f) {
        return;
    }
    // From 0.5, adding 0.3 gives 0.8; adding 0.3 again clamps 1.1 to 0.99, which the next test
    // turns into 1. The equality holds exactly because clamp returns the bound itself.
    delay = std::clamp(delay + value, 0.0f, kMaxPartialCharge);
    if (delay == kMaxPartialCharge) {
        delay = 1.0f;
    }
    FillTo(delay, true);
    Pulse();
}

void HitButton::FillTo(float value, bool enableWhenFull) {
    // A newer charge replaces the slide under way. The new slide starts from the fill the ring has
    // now, so the ring does not jump.
    fillTween_.Kill();
    if (!cikleImage) {
        if (enableWhenFull && value >= 1.0f) {
            // Without a ring the charge still has to become pressable after the slide.
            engine::Ref<HitButton> self(this);
            fillTween_ = engine::Tweens::DelayedCall(
                kFillSeconds,
                [self] {
                    if (self && self->delay >= 1.0f) {
                        self->EnableCombo();
                    }
                },
                false);
        }
        return;
    }
    engine::Ref<engine::Image> ring = cikleImage;
    engine::Ref<HitButton> self(this);
    fillTween_ = engine::Tweens::To<float>([ring] { return ring ? ring->fillAmount : 0.0f; },
                                           [ring](const float& amount) {
                                               if (ring) {
                                                   ring->fillAmount = amount;
                                               }
                                           },
                                           value, kFillSeconds);
    if (enableWhenFull) {
        fillTween_.OnComplete([self, ring] {
            // A slide to 0.8 completes too, so the fill reached decides whether the button is
            // enabled.
            if (self && ring && ring->fillAmount >= 1.0f) {
                self->EnableCombo();
            }
        });
    }
}

void HitButton::Pulse() {
    if (!panelScale) {
        return;
    }
    pulseTween_.Kill();
    engine::Transform& panel = *panelScale->transform();
    panel.SetLocalScale(glm::vec3(1.0f));
    pulseTween_ = engine::Tweens::Sequence()
                      .Append(engine::Tweens::Scale(panel, kPulseScale, kPulseSeconds))
                      .Append(engine::Tweens::Scale(panel, 1.0f, kPulseSeconds));
}

void HitButton::EnableCombo() {
    engine::Button* target = FindButton();
    // An id of 0 means not subscribed; the test keeps a second call from making one press raise
    // OnEnterEvent twice.
    if (target && clickSubscription_ == 0) {
        engine::Ref<HitButton> self(this);
        clickSubscription_ = target->onClick.Subscribe([self] {
            if (self) {
                self->OnKlick();
            }
        });
    }
    charged_ = true;
    if (outline) {
        outline->SetActive(true);
    }
}

void HitButton::OnKlick() {
    if (!charged_) {
        return;
    }
    // The charge is not spent here: charged_ stays set until ResetState, so whoever handles the
    // event decides when the button empties.
    OnEnterEvent.Invoke(this);
}

void HitButton::ResetState() {
    delay = 0.0f;
    charged_ = false;
    if (outline) {
        outline->SetActive(false);
    }
    if (engine::Button* target = FindButton()) {
        target->onClick.Unsubscribe(clickSubscription_);
    }
    clickSubscription_ = 0;
    UpdateButton();
}

void HitButton::UpdateButton() {
    FillTo(delay, false);
    Pulse();
}

}  // namespace splice
