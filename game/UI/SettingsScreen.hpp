#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/IScreenElement.hpp"
#include "game/data/PlayerData.hpp"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace splice {

// The settings gear and its panel. The screen manager shows it with the laboratory: Show only
// activates it (gear visible, panel closed). The gear opens the panel (the gear hides, the
// panel fades in over 0.3 s); the exit button fades it out and returns to the closed state.
// Hide closes the panel and deactivates the screen at once.
class SettingsScreen : public engine::Component, public IScreenElement {
public:
    static constexpr float kFadeDuration = 0.3f;

    // The panel's group.
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> exitSettingsButton;
    engine::Ref<engine::GameObject> panelSettings;
    engine::Tween tweener;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void OnDestroy() override;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    void ShowSettings();
    void HideSettings();

    bool IsPanelOpen() const;

private:
    // Alpha 0, gear shown, panel hidden.
    void ClosedState();
    void Wire();

    engine::SubscriptionId gearSubscription_ = 0;
    engine::SubscriptionId exitSubscription_ = 0;
};

// One on/off switch of the settings panel: a knob that slides between two marks and an "off"
// picture over the button. Tapping flips the player's stored flag, applies its effect, moves
// the knob (0.25 s), saves the settings record and punches the button's scale.
class SettingsToggleButton : public engine::Component {
public:
    using SettingsFlag = bool PlayerData::Settings::*;

    static constexpr float kStartDuration = 0.01f;
    static constexpr float kToggleDuration = 0.25f;

    engine::Ref<engine::Image> ImageOff;
    engine::Ref<engine::RectTransform> objectMove;
    engine::Ref<engine::RectTransform> circleOn;
    engine::Ref<engine::RectTransform> circleOff;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void OnDestroy() override;

    engine::Button* ThisButton() const;
    // The stored flag this switch stands for.
    bool IsEnabled() const;

    // Moves the knob to the on or off mark and fades the off picture out or in over `time`.
    void SettingsEnabled(bool isSettingsOpened, float time);
    void OnClick();

protected:
    // The flag of the player's settings record this switch flips.
    virtual SettingsFlag Flag() const = 0;
    // What switching on or off does besides storing the flag.
    virtual void Apply(bool enabled) = 0;

private:
    engine::Tween knobTween_;
    engine::Tween offTween_;
    engine::Tween punchTween_;
    engine::SubscriptionId clickSubscription_ = 0;
};

// Music channel on or off.
class MusicBottonSettings : public SettingsToggleButton {
protected:
    SettingsFlag Flag() const override;
    void Apply(bool enabled) override;
};

// Game sound channel on or off; switching on plays the swipe-clamp sound as feedback.
class SoundBottonSettings : public SettingsToggleButton {
protected:
    SettingsFlag Flag() const override;
    void Apply(bool enabled) override;
};

// Vibration on or off; switching on plays one quick vibration (the haptics read the flag).
class VibrationBottonSettings : public SettingsToggleButton {
protected:
    SettingsFlag Flag() const override;
    void Apply(bool enabled) override;
};

}  // namespace splice
