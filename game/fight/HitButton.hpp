#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/dummy/PropertyData.hpp"

namespace engine {
class Texture;
}

namespace splice {

// One super-hit button of the player: a ring that charges with every attempted hit and,
// once full, glows and can be pressed.
//
// UpdateDelay adds to the charge, clamped to 0.99 (a charge that reaches 0.99 counts as full,
// 1); the ring's fill slides there over 0.4 s and, when the slide ends full, the button becomes
// pressable and shows `outline`. Every change pulses `panelScale` (1.1 and back, 0.1 s each).
// A full button ignores UpdateDelay. A press of a charged button raises OnEnterEvent; a press
// of an uncharged one does nothing. ResetState empties it again when its super hit starts.
class HitButton : public engine::Component {
public:
    static constexpr float kFillSeconds = 0.4f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.1f;
    static constexpr float kMaxPartialCharge = 0.99f;

    HitButton() { receivesTicks_ = false; }

    engine::Ref<engine::GameObject> outline;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> iconSuperHitImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> cikleImage;
    engine::Ref<engine::RectTransform> panelScale;
    float delay = 0.0f;
    engine::Ref<PropertyData> propertyData;
    engine::Event<HitButton*> OnEnterEvent;
    engine::Ref<engine::Button> button;

    PropertyData* Property() const { return propertyData.Get(); }
    float Delay() const { return delay; }
    // Whether a press raises OnEnterEvent.
    bool IsCharged() const { return charged_; }

    void SetIcon(engine::Texture* icon);
    void SetProperty(PropertyData* property) { propertyData = engine::Ref<PropertyData>(property); }
    void SetDelay(float value) { delay = value; }
    void UpdateDelay(float value);
    void ResetState();
    void UpdateButton();
    void EnableCombo();
    void OnKlick();

    engine::SubscriptionId SubscribeEnter(std::function<void(HitButton*)> handler) {
        return OnEnterEvent.Subscribe(std::move(handler));
    }
    void UnsubscribeEnter(engine::SubscriptionId id) { OnEnterEvent.Unsubscribe(id); }

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Button* FindButton();
    void FillTo(float value, bool enableWhenFull);
    void Pulse();

    engine::Tween fillTween_;
    engine::Tween pulseTween_;
    engine::SubscriptionId clickSubscription_ = 0;
    bool charged_ = false;
};

}  // namespace splice
