/*
 * Loads the real audio document and its clip files into an asset database, then checks the clips
 * and sound sets and plays the manager's template in a world without an audio device. Set-up runs
 * before each test and goes in a fixed order: register types, load the document, resolve
 * references, load the clips. The steps share one report, and each error in it becomes a test
 * failure.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/TypeRegistry.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/core/World.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/SoundSet.hpp"

using namespace engine;
using namespace splice;

namespace {

// The authored audio content: every clip file reads, every set and output is wired.
class AudioContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAudioTypes();
        TypeRegistry::Global().RegisterComponent<AudioManager>("AudioManager");
        TypeRegistry::Global().RegisterAsset<SoundSet>("SoundSet");
        const std::filesystem::path file = content / "data" / "audio.json";
        std::ifstream stream(file);
        // A fatal check, so a missing file stops set-up here with its path in the message, instead
        // of going on to parse an unopened stream.
        ASSERT_TRUE(stream) << file;
        database.LoadDocument(nlohmann::json::parse(stream), "data/audio.json", report);
        database.ResolveAssets(report);
        LoadAudioClips(database, content, report);
        for (const ContentError& error : report.errors()) {
            // Not fatal, so one run lists all the content errors together.
            ADD_FAILURE() << error.ToString();
        }
    }

    std::filesystem::path content = std::filesystem::path(SPLICE_SOURCE_DIR) / "content";
    AssetDatabase database;
    ContentReport report;
};

TEST_F(AudioContentTest, EveryClipLoadsAndTheMusicLoopsAreLongEnough) {
    const auto clips = database.FindAll<AudioClip>();
    // Guards the loop below, which would pass without checking anything if no clips were found.
    EXPECT_GE(clips.size(), 30u);
    for (AudioClip* clip : clips) {
        EXPECT_TRUE(clip->isLoaded()) << clip->name();
        EXPECT_EQ(clip->channels(), 1) << clip->name();
    }
    for (const char* music : {"MusicLaboratoryClip", "MusicRaceClip"}) {
        AudioClip* clip = database.Find<AudioClip>(music);
        ASSERT_NE(clip, nullptr) << music;
        EXPECT_GE(clip->length(), 8.0f) << music;
        EXPECT_LE(clip->length(), 16.0f) << music;
    }
    for (SoundSet* set : database.FindAll<SoundSet>()) {
        ASSERT_FALSE(set->clipList.empty()) << set->name();
        for (const auto& clip : set->clipList) {
            EXPECT_NE(clip.Get(), nullptr) << set->name();
        }
    }
}

TEST_F(AudioContentTest, TheManagerTemplatePlaysTheMenuMusicAndItsCues) {
    World world{WorldOptions{.seed = 3, .fixedFrameTime = 1.0f / 60.0f}};
    // Comes before the template is instantiated, so the sources it creates use an audio system
    // without a device.
    AudioSystem::Of(world, AudioSystemOptions::WithoutDevice());
    const Template* source = database.FindTemplate("AudioManager");
    ASSERT_NE(source, nullptr);
    GameObject* root = database.Instantiate(*source, world);
    ASSERT_NE(root, nullptr);
    AudioManager* manager = AudioManager::Instance();
    ASSERT_EQ(manager, root->GetComponent<AudioManager>());
    ASSERT_NE(manager->settings.audioListener.Get(), nullptr);
    ASSERT_NE(manager->outputs.menuMusicOut.Get(), nullptr);
    ASSERT_NE(manager->outputs.gameplayMusicOut.Get(), nullptr);
    ASSERT_NE(manager->sounds.footsteps.Get(), nullptr);
    ASSERT_NE(manager->buttons.menuToggle.Get(), nullptr);

    manager->MusicStateUpdate(AudioStates::Menu, 1.0f);
    // Slightly longer than the one-second fade, so the volume has settled at its target of 0.6.
    world.RunFor(1.1);
    AudioSource* menu = manager->outputs.menuMusicOut.Get();
    EXPECT_TRUE(menu->isPlaying());
    EXPECT_FLOAT_EQ(menu->volume(), 0.6f);
    // Room for 4800 stereo frames, two samples to a frame. The peak is taken over both channels
    // and must be clearly above silence yet below 0.9, leaving headroom under full scale.
    std::vector<float> mix(2 * 4800);
    AudioSystem::Of(world).RenderFrames(mix.data(), 4800);
    float peak = 0.0f;
    for (float sample : mix) {
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(peak, 0.01f) << "the menu music is heard";
    EXPECT_LT(peak, 0.9f);

    manager->PlayButtonPress();
    // The press plays a single cue and also starts the race music; a second later the menu track
    // has faded out and stopped.
    EXPECT_EQ(manager->outputs.buttonsOut->playingOneShots(), 1);
    world.RunFor(1.0);
    EXPECT_TRUE(manager->outputs.gameplayMusicOut->isPlaying());
    EXPECT_FALSE(menu->isPlaying());
}

}  // namespace
