/*
 * Runs a settings panel opened by a gear button, and the on/off switches that belong to it. On the
 * screen side ClosedState is the one resting state: Start, Hide and the end of a fade-out all go
 * through it. On the switch side the base class reads, stores and animates, while each derived
 * class supplies its flag and its effect through Flag and Apply. A tap runs through OnClick, which
 * stores the new value, applies it, then moves the picture. Listeners and tween callbacks reach
 * their object through a Ref that they check when they run.
 */
#include "game/UI/SettingsScreen.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/GroupFade.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/PlayerData.hpp"

namespace splice {
// ---- Screen ----

void SettingsScreen::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "group", group);
    engine::Field(visitor, "settingsButton", settingsButton);
    engine::Field(visitor, "exitSettingsButton", exitSettingsButton);
    engine::Field(visitor, "panelSettings", panelSettings);
}

void SettingsScreen::Start() {
    ClosedState();
    Wire();
}

// A subscription id of 0 stands for not wired yet, so a second call adds no second listener.
// Either button may be absent and is then skipped.
void SettingsScreen::Wire() {
    engine::Ref<SettingsScreen> self(this);
    if (engine::Button* gear = settingsButton.Get(); gear && gearSubscription_ == 0) {
        gearSubscription_ = gear->onClick.AddListener([self] {
            if (SettingsScreen* screen = self.Get()) {
                screen->ShowSettings();
            }
        });
    }
    if (engine::Button* exit = exitSettingsButton.Get(); exit && exitSubscription_ == 0) {
        exitSubscription_ = exit->onClick.AddListener([self] {
            if (SettingsScreen* screen = self.Get()) {
                screen->HideSettings();
            }
        });
    }
}

void SettingsScreen::OnDestroy() {
    if (engine::Button* gear = settingsButton.Get()) {
        gear->onClick.RemoveListener(gearSubscription_);
    }
    if (engine::Button* exit = exitSettingsButton.Get()) {
        exit->onClick.RemoveListener(exitSubscription_);
    }
}

// Kills the tween first, so that a running fade cannot write the alpha again after it has been set
// to 0. Each part is optional and is skipped when null.
void SettingsScreen::ClosedState() {
    tweener.Kill();
    if (engine::CanvasGroup* panelGroup = group.Get()) {
        panelGroup->alpha = 0.0f;
    }
    if (engine::Button* gear = settingsButton.Get()) {
        gear->gameObject()->SetActive(true);
    }
    if (panelSettings) {
        panelSettings->SetActive(false);
    }
}

// Stays true while the panel fades out, because the panel is deactivated only in ClosedState.
bool SettingsScreen::IsPanelOpen() const {
    return panelSettings && panelSettings->activeSelf();
}

void SettingsScreen::Show(bool immediately) {
    (void)immediately;
    gameObject()->SetActive(true);
}

void SettingsScreen::Hide(bool immediately) {
    (void)immediately;
    // The screen goes at once, so an open panel goes straight to its closed state.
    ClosedState();
    gameObject()->SetActive(false);
}

void SettingsScreen::ShowSettings() {
    // When the gear's panel is opened during a fade-out, this also drops that fade's completion,
    // which would otherwise close the panel again.
    tweener.Kill();
    if (engine::Button* gear = settingsButton.Get()) {
        gear->gameObject()->SetActive(false);
    }
    if (panelSettings) {
        panelSettings->SetActive(true);
    }
    // The alpha is not reset here: after ClosedState it is 0, and after a fade-out cut short it is
    // wherever that fade stopped.
    if (engine::CanvasGroup* panelGroup = group.Get()) {
        tweener = FadeGroup(*world(), *panelGroup, 1.0f, kFadeDuration, nullptr);
    }
}

void SettingsScreen::HideSettings() {
    tweener.Kill();
    engine::CanvasGroup* panelGroup = group.Get();
    // Without a group there is nothing to fade, so the panel closes at once.
    if (!panelGroup) {
        ClosedState();
        return;
    }
    engine::Ref<SettingsScreen> self(this);
    tweener = FadeGroup(*world(), *panelGroup, 0.0f, kFadeDuration, nullptr);
    // A tween that is not active will not complete later, so waiting for OnComplete would leave
    // the panel open and the gear hidden.
    if (!tweener.IsActive()) {
        ClosedState();
        return;
    }
    tweener.OnComplete([self] {
        if (SettingsScreen* screen = self.Get()) {
            screen->ClosedState();
        }
    });
}

// ---- Toggles ----

void SettingsToggleButton::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "ImageOff", ImageOff);
    engine::Field(visitor, "objectMove", objectMove);
    engine::Field(visitor, "circleOn", circleOn);
    engine::Field(visitor, "circleOff", circleOff);
}

engine::Button* SettingsToggleButton::ThisButton() const {
    return GetComponent<engine::Button>();
}

void SettingsToggleButton::Start() {
    // Brings the picture in line with the stored flag in 0.01 s. Apply is not called, so the
    // feedback sound and vibration do not play on start.
    SettingsEnabled(IsEnabled(), kStartDuration);
    if (engine::Button* button = ThisButton(); button && clickSubscription_ == 0) {
        engine::Ref<SettingsToggleButton> self(this);
        clickSubscription_ = button->onClick.AddListener([self] {
            if (SettingsToggleButton* toggle = self.Get()) {
                toggle->OnClick();
            }
        });
    }
}

void SettingsToggleButton::OnDestroy() {
    if (engine::Button* button = ThisButton()) {
        button->onClick.RemoveListener(clickSubscription_);
    }
}

// Here isSettingsOpened is the switch's on state, since both callers pass the flag's value. The
// knob and the off picture are handled apart, so either one may be missing.
void SettingsToggleButton::SettingsEnabled(bool isSettingsOpened, float time) {
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    // Both old tweens must go before new ones start. After a quick second tap the knob would be
    // pulled to two marks, and the old fade's end could deactivate a picture that has just been
    // turned on.
    knobTween_.Kill();
    offTween_.Kill();
    if (engine::RectTransform* knob = objectMove.Get()) {
        engine::RectTransform* mark = isSettingsOpened ? circleOn.Get() : circleOff.Get();
        if (mark) {
            // The mark's position is taken once, at the start; a mark that moves during the slide
            // is not followed.
            const engine::Vec2 end = mark->anchoredPosition;
            // Without a tween manager the knob jumps straight to its mark.
            if (tweens) {
                engine::Ref<engine::RectTransform> moved(knob);
                knobTween_ = tweens->To<engine::Vec2>(
                    [moved] { return moved ? moved->anchoredPosition : engine::Vec2(0.0f); },
                    [moved](const engine::Vec2& value) {
                        if (moved) {
                            moved->anchoredPosition = value;
                        }
                    },
                    end, time);
                knobTween_.SetTarget(*knob);
            } else {
                knob->anchoredPosition = end;
            }
        }
    }
    engine::Image* off = ImageOff.Get();
    if (!off) {
        return;
    }
    // Going off, the picture must be active before its fade-in can be seen. Going on, it stays
    // active until the fade has ended, and done deactivates it.
    if (!isSettingsOpened) {
        off->gameObject()->SetActive(true);
    }
    // The picture shows the off state, so its alpha runs against the flag: on gives 0, off gives
    // 1.
    const float alpha = isSettingsOpened ? 0.0f : 1.0f;
    engine::Ref<engine::Image> image(off);
    auto done = [image, isSettingsOpened] {
        if (engine::Image* picture = image.Get()) {
            picture->color.w = isSettingsOpened ? 0.0f : 1.0f;
            if (isSettingsOpened) {
                picture->gameObject()->SetActive(false);
            }
        }
    };
    // With no manager to run a fade, the end state is set directly.
    if (!tweens) {
        done();
        return;
    }
    offTween_ = tweens->To<float>([image] { return image ? image->color.w : 0.0f; },
                                  [image](const float& value) {
                                      if (image) {
                                          image->color.w = value;
                                      }
                                  },
                                  alpha, time);
    offTween_.SetTarget(*off).OnComplete(done);
}

bool SettingsToggleButton::IsEnabled() const {
    // Flag returns a pointer to a member, which picks one bool out of the stored record; the
    // switches share this code and differ only in that pointer.
    return PlayerData::Instance().settings.Value().*Flag();
}

void SettingsToggleButton::OnClick() {
    const bool enabled = !IsEnabled();
    // Store then save: the record is written before anything else can read it.
    PlayerData::Instance().settings.Modify(
        [&](PlayerData::Settings& settings) { settings.*Flag() = enabled; });
    // Comes after the store, so an effect that reads the flag, such as the quick vibration, finds
    // the new value.
    Apply(enabled);
    SettingsEnabled(enabled, kToggleDuration);

    engine::Transform& own = *transform();
    punchTween_.Kill();
    // A punch killed halfway leaves the scale off 1, and without this reset quick taps would each
    // start from a distorted size. The rest scale is taken to be 1.
    own.SetLocalScale(engine::Vec3(1.0f));
    engine::Ref<engine::Transform> punched(&own);
    punchTween_ = engine::Tweens::PunchScale(own, engine::Vec3(0.2f), 0.2f, 10, 1.0f);
    punchTween_.OnComplete([punched] {
        if (engine::Transform* scaled = punched.Get()) {
            scaled->SetLocalScale(engine::Vec3(1.0f));
        }
    });
}

// ---- The three switches ----

namespace {

AudioManager* Audio() {
    return AudioManager::Instance();
}

}  // namespace

SettingsToggleButton::SettingsFlag MusicBottonSettings::Flag() const {
    return &PlayerData::Settings::isMusicEnable;
}
void MusicBottonSettings::Apply(bool enabled) {
    if (AudioManager* audio = Audio()) {
        audio->settings.ToggleMusic(enabled);
    }
}

SettingsToggleButton::SettingsFlag SoundBottonSettings::Flag() const {
    return &PlayerData::Settings::isSoundEnable;
}
void SoundBottonSettings::Apply(bool enabled) {
    AudioManager* audio = Audio();
    if (!audio) {
        return;
    }
    // The channel is switched before the feedback sound is asked for, so that the sound meets the
    // new setting.
    audio->settings.ToggleSound(enabled);
    if (enabled) {
        audio->SwipeClamp();  // sounds only in the menu state
    }
}

SettingsToggleButton::SettingsFlag VibrationBottonSettings::Flag() const {
    return &PlayerData::Settings::isVibrationEnable;
}
void VibrationBottonSettings::Apply(bool enabled) {
    // Switching off needs no action here, because the stored flag already carries the change.
    if (enabled) {
        if (VibrationInitiator* vibration = VibrationInitiator::Instance()) {
            vibration->QuickVibrate();
        }
    }
}

}  // namespace splice
