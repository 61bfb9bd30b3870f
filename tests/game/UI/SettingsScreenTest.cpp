/*
 * Runs the settings screen in an engine world without an audio device: a gear that opens a fading
 * panel, and three switches for music, sound and vibration. The fixture builds the object tree in
 * code, wires the components' fields and sets up the audio and vibration objects the switches act
 * on. The tests click, step the world so that tweens advance, then read back the tree, the stored
 * settings text, the mixer and the vibration count. Checks made before a frame runs prove an
 * immediate effect; checks after RunFor prove where a tween ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/SettingsScreen.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/SoundSet.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/ScopedPlayerData.hpp"

using namespace splice;
using engine::GameObject;

namespace {

constexpr engine::Vec2 kOnMark{60.0f, 0.0f};
constexpr engine::Vec2 kOffMark{-60.0f, 0.0f};

// 2205 samples at 22050 per second make a mono clip of 0.1 s, short enough to end within the 0.3 s
// that the click test runs between its cases.
std::unique_ptr<engine::AudioClip> Click(const std::string& name) {
    engine::PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = 22050;
    pcm.samples.assign(2205, 0.25f);
    return engine::AudioClip::FromPcm(name, pcm);
}

class SettingsScreenTest : public ::testing::Test {
protected:
    SettingsScreenTest() {
        engine::AudioSystem::Of(world, engine::AudioSystemOptions::WithoutDevice());
        GameObject& audioObject = world.CreateGameObject("AudioManager");
        ingredientsOut = world.CreateGameObject("ingredients", &audioObject.transform())
                             .AddComponent<engine::AudioSource>();
        audio = audioObject.AddComponent<AudioManager>();
        audio->outputs.ingredientsOut = ingredientsOut;
        clamp->clipList = {clipA.get(), clipB.get()};
        audio->sounds.swipeClamp = clamp.get();

        GameObject& vibrationObject = world.CreateGameObject("Vibration");
        // Inactive while it is put together, so the component already has isActive set when the
        // object is switched on.
        vibrationObject.SetActive(false);
        vibrationObject.AddComponent<VibrationInitiator>()->isActive = true;
        vibrationObject.SetActive(true);

        // The settings screen: a gear and a panel holding the three switches.
        screenObject = &world.CreateGameObject("SettingsScreen");
        screenObject->SetActive(false);
        screenObject->AddComponent<engine::RectTransform>()->Stretch();
        GameObject& gear = Rect("Gear", *screenObject);
        GameObject& panel = Rect("Panel", *screenObject);
        GameObject& exit = Rect("Exit", panel);
        screen = screenObject->AddComponent<SettingsScreen>();
        screen->group = panel.AddComponent<engine::CanvasGroup>();
        screen->settingsButton = gear.AddComponent<engine::Button>();
        screen->exitSettingsButton = exit.AddComponent<engine::Button>();
        screen->panelSettings = &panel;
        music = AddToggle<MusicBottonSettings>("Music", panel);
        sound = AddToggle<SoundBottonSettings>("Sound", panel);
        vibration = AddToggle<VibrationBottonSettings>("Vibration", panel);
    }

    GameObject& Rect(const std::string& name, GameObject& parent) {
        GameObject& object = world.CreateGameObject(name, &parent.transform());
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    // Builds one switch: the object with its image and button, then four children for the off
    // picture, the knob and the two marks the knob travels between. Rect has already given each
    // child its RectTransform, so GetComponent finds it.
    template <typename T>
    T* AddToggle(const std::string& name, GameObject& parent) {
        GameObject& object = Rect(name, parent);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>();
        T* toggle = object.AddComponent<T>();
        toggle->ImageOff = Rect(name + "Off", object).AddComponent<engine::Image>();
        toggle->objectMove = Rect(name + "Knob", object).GetComponent<engine::RectTransform>();
        toggle->circleOn = Rect(name + "On", object).GetComponent<engine::RectTransform>();
        toggle->circleOn->anchoredPosition = kOnMark;
        toggle->circleOff = Rect(name + "OffMark", object).GetComponent<engine::RectTransform>();
        toggle->circleOff->anchoredPosition = kOffMark;
        return toggle;
    }
    // Opens the screen and its panel and lets every start-up tween end.
    void Open() {
        screen->Show(false);
        world.StepFrames(1);
        screen->ShowSettings();
        world.RunFor(0.4);
    }
    float MixerValue(const char* parameter) {
        // Starts at a value no test expects: if GetFloat writes nothing, the 1 fails against both
        // -80 and 0.
        float value = 1.0f;
        engine::AudioSystem::Of(world).mixer().GetFloat(parameter, value);
        return value;
    }
    std::string StoredSettings() { return player.store().GetString("settings", ""); }

    // Declared ahead of the world, so it is built before it and destroyed after it; the stored
    // settings exist for as long as the components do.
    ScopedPlayerData player;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.02f}};
    std::unique_ptr<engine::AudioClip> clipA = Click("a");
    std::unique_ptr<engine::AudioClip> clipB = Click("b");
    std::unique_ptr<SoundSet> clamp = std::make_unique<SoundSet>();
    engine::AudioSource* ingredientsOut = nullptr;
    AudioManager* audio = nullptr;
    GameObject* screenObject = nullptr;
    SettingsScreen* screen = nullptr;
    MusicBottonSettings* music = nullptr;
    SoundBottonSettings* sound = nullptr;
    VibrationBottonSettings* vibration = nullptr;
};

TEST_F(SettingsScreenTest, TheGearOpensThePanelAndTheExitButtonClosesIt) {
    screen->Show(false);
    world.StepFrames(1);
    EXPECT_TRUE(screenObject->activeSelf());
    EXPECT_TRUE(screen->settingsButton->gameObject()->activeSelf());
    EXPECT_FALSE(screen->IsPanelOpen()) << "showing the screen shows only the gear";

    screen->settingsButton->onClick.Invoke();
    EXPECT_FALSE(screen->settingsButton->gameObject()->activeSelf());
    EXPECT_TRUE(screen->IsPanelOpen());
    world.RunFor(0.32);
    EXPECT_FLOAT_EQ(screen->group->alpha, 1.0f);

    screen->exitSettingsButton->onClick.Invoke();
    // The fade-out is still running at 0.15 s, so the panel must stay active; at 0.35 s it has
    // ended, the panel is off and the gear is back.
    world.RunFor(0.15);
    EXPECT_TRUE(screen->IsPanelOpen()) << "fading out";
    world.RunFor(0.2);
    EXPECT_FALSE(screen->IsPanelOpen());
    EXPECT_TRUE(screen->settingsButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(screen->group->alpha, 0.0f);

    // No frame runs between these calls, so Hide lands on a fade-in that has barely begun and must
    // still leave the panel closed for the next Show.
    screen->ShowSettings();
    screen->Hide(false);
    EXPECT_FALSE(screenObject->activeSelf()) << "the screen goes at once";
    EXPECT_FALSE(screen->IsPanelOpen());
    screen->Show(false);
    EXPECT_FALSE(screen->IsPanelOpen()) << "and comes back closed";
}

TEST_F(SettingsScreenTest, EachSwitchFlipsAndSavesItsFlagAndMovesItsKnob) {
    struct Case {
        SettingsToggleButton* toggle;
        // Searched for in the raw stored text, so it must match the key's spelling and the lack of
        // a space after the colon.
        std::string storedOff;
    };
    Open();
    const Case cases[] = {{music, "\"isMusicEnable\":false"},
                          {sound, "\"isSoundEnable\":false"},
                          {vibration, "\"isVibrationEnable\":false"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedOff);
        EXPECT_TRUE(c.toggle->IsEnabled());
        EXPECT_EQ(c.toggle->objectMove->anchoredPosition, kOnMark) << "placed at start";
        EXPECT_FALSE(c.toggle->ImageOff->gameObject()->activeSelf());

        // The first flip goes through the button, which proves the click is wired; the flip back
        // calls OnClick directly. Each pass ends with the switch on again, as it began.
        c.toggle->ThisButton()->onClick.Invoke();
        EXPECT_FALSE(c.toggle->IsEnabled());
        EXPECT_NE(StoredSettings().find(c.storedOff), std::string::npos) << StoredSettings();
        EXPECT_TRUE(c.toggle->ImageOff->gameObject()->activeSelf());
        // The flag, the stored text and the off picture's active state change at once; the knob,
        // the picture's opacity and the punch get these 15 frames to finish.
        world.RunFor(0.3);
        EXPECT_EQ(c.toggle->objectMove->anchoredPosition, kOffMark);
        EXPECT_FLOAT_EQ(c.toggle->ImageOff->color.w, 1.0f);
        EXPECT_FLOAT_EQ(c.toggle->transform()->localScale().x, 1.0f) << "the punch settles";

        c.toggle->OnClick();
        EXPECT_TRUE(c.toggle->IsEnabled());
        EXPECT_EQ(StoredSettings().find(c.storedOff), std::string::npos);
        world.RunFor(0.3);
        EXPECT_EQ(c.toggle->objectMove->anchoredPosition, kOnMark);
        EXPECT_FALSE(c.toggle->ImageOff->gameObject()->activeSelf());
    }
}

TEST_F(SettingsScreenTest, SwitchesApplyTheirEffects) {
    Open();
    music->OnClick();
    // Read with no frames run since the click, so the mixer has to change at once: -80 when off
    // and 0 when on.
    EXPECT_FLOAT_EQ(MixerValue("MusicVolume"), -80.0f);
    music->OnClick();
    EXPECT_FLOAT_EQ(MixerValue("MusicVolume"), 0.0f);

    sound->OnClick();
    EXPECT_FLOAT_EQ(MixerValue("GameVolume"), -80.0f);
    sound->OnClick();
    EXPECT_FLOAT_EQ(MixerValue("GameVolume"), 0.0f);

    engine::DeviceServices& device = engine::DeviceServices::Get();
    // Taken first and compared by difference, so the test does not depend on the counter starting
    // at zero.
    const int before = device.lightImpactCount();
    vibration->OnClick();
    EXPECT_EQ(device.lightImpactCount(), before) << "switching off does not vibrate";
    vibration->OnClick();
    EXPECT_EQ(device.lightImpactCount(), before + 1) << "switching on gives a quick vibration";
}

TEST_F(SettingsScreenTest, TurningSoundOnClicksOnlyInTheMenuState) {
    Open();
    audio->ingredientSoundsEnabled = true;
    const struct {
        AudioStates state;
        int clicks;
    } cases[] = {{AudioStates::Menu, 1}, {AudioStates::Race, 0}, {AudioStates::LevelEnd, 0}};
    for (const auto& c : cases) {
        // Menu for example: switching off leaves 0 one-shots, switching on makes 1, and the 0.3 s
        // run outlasts the 0.1 s clip, so Race starts from 0 again and its zero is not spoiled by
        // an old click.
        audio->currentAudioState = c.state;
        sound->OnClick();  // off: never a click
        EXPECT_EQ(ingredientsOut->playingOneShots(), 0);
        sound->OnClick();
        EXPECT_EQ(ingredientsOut->playingOneShots(), c.clicks) << static_cast<int>(c.state);
        world.RunFor(0.3);  // the click ends
    }
}

}  // namespace
