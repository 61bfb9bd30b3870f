/*
 * Checks the audio code from the bottom up: how a sound set draws clips, how a sound plays them on
 * a source, and how the manager fades music, sets the filter and gates its cues. Clips are
 * generated in memory with a constant sample value, and the audio system runs without a device, so
 * levels can be worked out by hand. Worlds with a fixed frame time let fades be sampled at known
 * moments. Sets, sources and the manager refer to clips and sets by plain pointer, so the helpers
 * hand ownership to the test or fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/Sound.hpp"
#include "game/audio/SoundSet.hpp"

using namespace engine;
using namespace splice;

namespace {

// Fills the clip with a constant 0.25 rather than a wave, so the mixed level does not depend on
// which sample is read. Half a second gives 0.5 * 22050 = 11025 samples.
PcmData Tone(float seconds) {
    PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = 22050;
    pcm.samples.assign(static_cast<size_t>(seconds * pcm.sampleRate), 0.25f);
    return pcm;
}

// The returned vector owns the clips, and sets built from it hold only pointers, so it has to
// outlive them.
std::vector<std::unique_ptr<AudioClip>> Clips(int count, float seconds = 0.3f) {
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int i = 0; i < count; ++i) {
        clips.push_back(AudioClip::FromPcm("clip" + std::to_string(i), Tone(seconds)));
    }
    return clips;
}

std::unique_ptr<SoundSet> Set(const std::vector<std::unique_ptr<AudioClip>>& clips) {
    auto set = std::make_unique<SoundSet>();
    // A new set already holds one empty entry; without this, a draw could return null.
    set->clipList.clear();
    for (const auto& clip : clips) {
        set->clipList.emplace_back(clip.get());
    }
    return set;
}

// ---- SoundSet ----

TEST(SoundSetTest, ANewSetHasOneEmptyEntry) {
    SoundSet set;
    ASSERT_EQ(set.clipList.size(), 1u);
    EXPECT_EQ(set.clipList[0].Get(), nullptr);
}

TEST(SoundSetTest, NeverDrawsTheSameClipTwiceInARow) {
    auto clips = Clips(4);
    for (std::uint64_t seed : {1u, 2u, 7u, 99u}) {
        auto set = Set(clips);
        Random random(seed);
        // The first draw has no predecessor, yet it still leaves out one clip: the last in the
        // list. From then on the clip left out is the previous one, which the set keeps in
        // lastClip.
        AudioClip* previous = set->GetClip(random);
        EXPECT_NE(previous, clips.back().get()) << "the last clip is not drawn on first use";
        std::vector<int> seen(clips.size(), 0);
        for (int i = 0; i < 400; ++i) {
            AudioClip* next = set->GetClip(random);
            ASSERT_NE(next, previous) << "seed " << seed << " draw " << i;
            EXPECT_EQ(set->lastClip.Get(), next);
            for (size_t c = 0; c < clips.size(); ++c) {
                seen[c] += clips[c].get() == next ? 1 : 0;
            }
            previous = next;
        }
        for (size_t c = 0; c < clips.size(); ++c) {
            // 400 draws over four clips average 100 each, so a floor of 80 tolerates chance but
            // catches a clip that is rarely drawn.
            EXPECT_GT(seen[c], 80) << "every clip is drawn, clip " << c;
        }
    }
}

TEST(SoundSetTest, TheDrawIsDeterministicForASeed) {
    auto clips = Clips(5);
    // Builds a new set as well as a new generator for each run, because the set's lastClip also
    // affects the draw and would carry over from one run to the next.
    auto draw = [&](std::uint64_t seed) {
        auto set = Set(clips);
        Random random(seed);
        std::vector<AudioClip*> order;
        for (int i = 0; i < 50; ++i) {
            order.push_back(set->GetClip(random));
        }
        return order;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));

    World world{WorldOptions{.seed = 5}};
    auto set = Set(clips);
    // Seeded like the world, so the two sequences match only if GetClip without an argument draws
    // from the world's generator, and in the same way as the explicit form.
    Random same(5);
    auto reference = Set(clips);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(set->GetClip(), reference->GetClip(same)) << "draws use the world's random";
    }
}

TEST(SoundSetTest, TwoClipsAlternateAndOneClipIsAlwaysItself) {
    auto two = Clips(2);
    auto set = Set(two);
    Random random(3);
    EXPECT_EQ(set->GetClip(random), two[0].get()) << "first use skips the list's last clip";
    for (int i = 0; i < 6; ++i) {
        // The first draw gave clip 0, so i = 0 expects clip 1, i = 1 expects clip 0, and so on:
        // with two clips, leaving out the previous one leaves no choice.
        EXPECT_EQ(set->GetClip(random), two[(i + 1) % 2].get());
    }

    auto one = Clips(1);
    auto single = Set(one);
    EXPECT_EQ(single->GetClip(random), one[0].get());
    EXPECT_EQ(single->GetClip(random), one[0].get());
    EXPECT_EQ(single->lastClip.Get(), nullptr) << "a single clip is not recorded";
}

// ---- Sound.PlaySound ----

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        // Sets up the system without a device before the first source is created.
        AudioSystem::Of(world, AudioSystemOptions::WithoutDevice());
        source = world.CreateGameObject("speaker").AddComponent<AudioSource>();
    }

    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.01f}};
    AudioSource* source = nullptr;
};

TEST_F(SoundTest, AMissingSetOrAnEmptyListLogsItsMessageAndPlaysNothing) {
    LogCapture log;
    Sound::PlaySound(source, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Sound Assigned"));
    SoundSet empty;
    // Removes the default entry, so this is a truly empty list and not a list holding one null
    // clip.
    empty.clipList.clear();
    Sound::PlaySound(source, &empty);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No AudioClips Assigned"));
    // Exactly one error for each call: a missing set must not go on to complain about clips as
    // well.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Sound::noSoundMesssage, "No Sound Assigned");
    EXPECT_EQ(Sound::noAudioClipMesssage, "No AudioClips Assigned");
}

TEST_F(SoundTest, PlaysOverlappingOneShotsWithTheSetsVolumeAndPitch) {
    auto clips = Clips(2, 0.5f);
    auto set = Set(clips);
    set->sourceData.volume = 0.4f;
    set->sourceData.pitch = 1.5f;
    set->sourceData.maxDistance = 3.0f;  // not applied
    Sound::PlaySound(source, set.get());
    Sound::PlaySound(source, set.get());
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
    EXPECT_EQ(source->playingOneShots(), 2);
    std::vector<float> mix(2 * 480);
    AudioSystem::Of(world).RenderFrames(mix.data(), 480);
    // Two overlapping one-shots of 0.25 at volume 0.4 add up to 2 * 0.25 * 0.4 = 0.2, which shows
    // that the second did not cut off the first.
    EXPECT_NEAR(mix[100], 2 * 0.25f * 0.4f, 1e-4f);
    // Pitch 1.5 shortens the half-second clip to about 0.333 seconds; the extra 0.02 is two frames
    // of margin.
    world.RunFor(0.5 / 1.5 + 0.02);
    EXPECT_FALSE(source->isPlaying());
}

// ---- AudioManager ----

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        AudioSystem::Of(world, AudioSystemOptions::WithoutDevice());
        GameObject& root = world.CreateGameObject("AudioManager");
        auto output = [&](const char* name, const char* group, bool loop) {
            GameObject& child = world.CreateGameObject(name, &root.transform());
            AudioSource* source = child.AddComponent<AudioSource>();
            source->SetOutput(group);
            source->SetLoop(loop);
            return source;
        };
        AudioSource* buttons = output("buttons", "Game", false);
        AudioSource* ingredients = output("ingredients", "Game", false);
        AudioSource* characters = output("characters", "Game", false);
        AudioSource* menuMusic = output("menuMusic", "Music", true);
        AudioSource* raceMusic = output("raceMusic", "Music", true);
        menuMusic->SetClip(menuTrack.get());
        // Both tracks start silent, so a fade-in has the whole way from 0 to its target to cover.
        menuMusic->SetVolume(0.0f);
        raceMusic->SetClip(raceTrack.get());
        raceMusic->SetVolume(0.0f);
        listener =
            world.CreateGameObject("listener", &root.transform()).AddComponent<AudioListener>();

        // Fields are set before the manager awakes, as content loading does.
        manager = root.AddComponent<AudioManager>();
        EXPECT_EQ(AudioManager::Instance(), manager);
        manager->settings.audioListener = listener;
        manager->settings.volumeTransitionCurve = AnimationCurve::Linear(0, 0, 1, 1);
        manager->outputs = {buttons, ingredients, characters, nullptr, menuMusic, raceMusic};
        // Each cue gets a set of its own over the same two clips, so a changed lastClip tells
        // which cue was played. Two clips are needed for that, since a set with a single clip does
        // not record it. The sets live on the heap, so the raw pointers stay valid while the
        // owning vector grows.
        for (auto* set : {&manager->sounds.swipeClamp, &manager->sounds.selectAvailable,
                          &manager->sounds.selectUsed, &manager->sounds.selectUnavailable,
                          &manager->sounds.selectRewarded, &manager->sounds.morphUp,
                          &manager->sounds.morphDown, &manager->buttons.playButtonPress,
                          &manager->buttons.playButtonShow, &manager->buttons.menuButtons}) {
            sets.push_back(Set(cueClips));
            *set = sets.back().get();
        }
    }

    float Cutoff() {
        // Starts at a value that no test expects, so a parameter that was never read shows up as a
        // mismatch.
        float value = -1.0f;
        AudioSystem::Of(world).mixer().GetFloat("LowPassCutoff", value);
        return value;
    }
    void Pause() { world.time().SetTimeScale(0.0f); }

    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.01f}};
    std::unique_ptr<AudioClip> menuTrack = AudioClip::FromPcm("menu", Tone(2.0f));
    std::unique_ptr<AudioClip> raceTrack = AudioClip::FromPcm("race", Tone(2.0f));
    std::vector<std::unique_ptr<AudioClip>> cueClips = Clips(2, 0.1f);
    std::vector<std::unique_ptr<SoundSet>> sets;
    AudioManager* manager = nullptr;
    AudioListener* listener = nullptr;
};

TEST_F(AudioManagerTest, StartsInInitWithIngredientSoundsOffAndSurvivesSceneLoads) {
    EXPECT_EQ(manager->currentAudioState, AudioStates::Init);
    EXPECT_FALSE(manager->ingredientSoundsEnabled);
    EXPECT_EQ(manager->gameObject()->scene(), &world.persistentScene());
}

TEST_F(AudioManagerTest, FadesReachTheirTargetsInUnscaledTimeWhilePaused) {
    Pause();
    AudioSource* menu = manager->outputs.menuMusicOut.Get();
    AudioSource* race = manager->outputs.gameplayMusicOut.Get();

    manager->MusicStateUpdate(AudioStates::Menu, 1.0f);
    EXPECT_TRUE(menu->isPlaying());
    world.RunFor(0.5);
    // From 0 to 0.6 over one second, a linear curve stands at 0.3 after half a second. The
    // tolerance covers a few frames of 0.01 seconds, each worth 0.006.
    EXPECT_NEAR(menu->volume(), 0.3f, 0.02f) << "half way along a linear curve";
    // The first fade to the menu is still running; ingredient sounds are switched on only when it
    // has finished.
    EXPECT_FALSE(manager->ingredientSoundsEnabled);
    world.RunFor(0.52);
    EXPECT_FLOAT_EQ(menu->volume(), 0.6f);
    EXPECT_FLOAT_EQ(Cutoff(), 6300.0f);
    EXPECT_FALSE(manager->isMusicFading());
    EXPECT_TRUE(manager->ingredientSoundsEnabled);
    EXPECT_FALSE(race->isPlaying());

    manager->PlayButtonPress();
    EXPECT_EQ(manager->currentAudioState, AudioStates::Race);
    EXPECT_TRUE(race->isPlaying());
    world.RunFor(0.22);
    EXPECT_FLOAT_EQ(race->volume(), 0.6f);
    EXPECT_FLOAT_EQ(menu->volume(), 0.0f);
    EXPECT_FALSE(menu->isPlaying()) << "a track faded to 0 stops";
    // The filter fade takes longer than the volume fade: the volumes have arrived after 0.22
    // seconds, while the cutoff is checked only at about 0.62.
    world.RunFor(0.4);
    EXPECT_FLOAT_EQ(Cutoff(), 9600.0f);

    // Changes the filter alone: the race track keeps its volume and only the cutoff falls back to
    // the menu's value.
    manager->MusicStateUpdate(AudioStates::LevelEnd, 0.2f);
    world.RunFor(0.62);
    EXPECT_TRUE(race->isPlaying()) << "the race track keeps playing, muffled";
    EXPECT_FLOAT_EQ(race->volume(), 0.6f);
    EXPECT_FLOAT_EQ(Cutoff(), 6300.0f);
    EXPECT_EQ(world.time().time(), 0.0) << "the game clock never moved";
}

TEST_F(AudioManagerTest, TheSameStateChangesNothingAndANewFadeTakesOverFromWhereTheOldOneWas) {
    manager->MusicStateUpdate(AudioStates::Menu, 1.0f);
    world.RunFor(1.02);
    manager->ingredientSoundsEnabled = false;
    // Repeats the current state with a different duration, which must not start a volume or filter
    // fade.
    manager->MusicStateUpdate(AudioStates::Menu, 0.2f);
    EXPECT_FALSE(manager->isMusicFading());
    EXPECT_FALSE(manager->isFilterFading());

    AudioSource* menu = manager->outputs.menuMusicOut.Get();
    manager->MusicStateUpdate(AudioStates::Race, 1.0f);
    world.RunFor(0.5);
    const float reached = menu->volume();
    EXPECT_NEAR(reached, 0.3f, 0.02f);
    // Turns the fade round half way. The new one starts from the volume reached, about 0.3, and
    // not from 0 or 0.6, so the listener hears no jump.
    manager->MusicStateUpdate(AudioStates::Menu, 1.0f);
    EXPECT_TRUE(menu->isPlaying()) << "a still sounding track is not restarted";
    // Each 0.01-second frame is 1% of the one-second fade. From 0.3 towards 0.6 the volume is
    // about 0.303 straight after the call and about 0.306 one frame later.
    EXPECT_NEAR(menu->volume(), reached + (0.6f - reached) * 0.01f, 1e-4f)
        << "the first step runs at once, with the last frame's time";
    world.StepFrames(1);
    EXPECT_NEAR(menu->volume(), reached + (0.6f - reached) * 0.02f, 1e-4f);
}

TEST_F(AudioManagerTest, FilterFadeFollowsTheCurveOverItsTransitionTime) {
    manager->settings.filterTransitionTime = 0.5f;
    manager->LoPassFade(12000.0f);  // from the open 22000
    world.RunFor(0.25);
    // Half of the 0.5 seconds has passed, so the cutoff is midway between 22000 and 12000. One
    // frame moves it by 200, so 250 allows for being one frame off.
    EXPECT_NEAR(Cutoff(), 17000.0f, 250.0f);
    world.RunFor(0.27);
    EXPECT_FLOAT_EQ(Cutoff(), 12000.0f);
    EXPECT_FALSE(manager->isFilterFading());
    manager->LoPassFade(12000.0f);
    EXPECT_FALSE(manager->isFilterFading()) << "a fade to where the cutoff is does nothing";

    // Hiding the button leaves the filter alone; showing it starts a fade to 9600.
    manager->PlayButtonShow(false);
    EXPECT_FALSE(manager->isFilterFading());
    manager->PlayButtonShow(true);
    EXPECT_TRUE(manager->isFilterFading());
    world.RunFor(0.52);
    EXPECT_FLOAT_EQ(Cutoff(), 9600.0f);
}

TEST_F(AudioManagerTest, ToggleSoundAndMusicSetTheDecibelParameters) {
    AudioMixer& mixer = AudioSystem::Of(world).mixer();
    const struct {
        bool music;
        bool enable;
        const char* parameter;
        float decibels;
    } cases[] = {
        {false, false, "GameVolume", -80.0f},
        {false, true, "GameVolume", 0.0f},
        {true, false, "MusicVolume", -80.0f},
        {true, true, "MusicVolume", 0.0f},
    };
    for (const auto& c : cases) {
        if (c.music) {
            manager->settings.ToggleMusic(c.enable);
        } else {
            manager->settings.ToggleSound(c.enable);
        }
        // Neither switch position gives 1, so a read that leaves the value untouched fails the
        // comparison.
        float value = 1.0f;
        ASSERT_TRUE(mixer.GetFloat(c.parameter, value));
        EXPECT_FLOAT_EQ(value, c.decibels) << c.parameter << " " << c.enable;
    }

    PlayerData::Settings stored;
    // The table left both parameters at 0, so this stored "off" has to move the sound to -80 while
    // the music stays on.
    stored.isSoundEnable = false;
    stored.isMusicEnable = true;
    manager->settings.ApplyStoredSwitches(stored);
    float game = 1.0f;
    float music = 1.0f;
    mixer.GetFloat("GameVolume", game);
    mixer.GetFloat("MusicVolume", music);
    EXPECT_FLOAT_EQ(game, -80.0f);
    EXPECT_FLOAT_EQ(music, 0.0f);

    // Music is turned off first: had the renamed parameter still reached the mixer, the value
    // would go back to 0, so staying at -80 proves that nothing was changed.
    manager->settings.ToggleMusic(false);
    manager->settings.musicVolume = "NoSuchParameter";
    LogCapture log;
    manager->settings.ToggleMusic(true);
    mixer.GetFloat("MusicVolume", music);
    EXPECT_FLOAT_EQ(music, -80.0f) << "a wrong name changes nothing";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchParameter"));
}

TEST_F(AudioManagerTest, LaboratorySoundsPlayOnlyInTheMenuState) {
    AudioSource* characters = manager->outputs.charactersOut.Get();
    AudioSource* ingredients = manager->outputs.ingredientsOut.Get();
    manager->MorphUp(true);
    EXPECT_EQ(characters->playingOneShots(), 0) << "Init";

    manager->MusicStateUpdate(AudioStates::Menu, 0.2f);
    manager->SwipeClamp();
    EXPECT_EQ(ingredients->playingOneShots(), 0) << "ingredient sounds wait for the first fade";
    // Just past the 0.2-second fade, whose end enables ingredient sounds; the same SwipeClamp call
    // that was silent before now plays.
    world.RunFor(0.22);
    manager->SwipeClamp();
    EXPECT_EQ(ingredients->playingOneShots(), 1);
    manager->MorphUp(true);
    manager->MorphUp(false);
    // Growing and shrinking use different sets but share the characters source, where the two cues
    // overlap.
    EXPECT_EQ(characters->playingOneShots(), 2);
    EXPECT_NE(manager->sounds.morphUp->lastClip.Get(), nullptr);
    EXPECT_NE(manager->sounds.morphDown->lastClip.Get(), nullptr);

    manager->MusicStateUpdate(AudioStates::Race, 0.2f);
    // Outlasts the 0.1-second cue clips, so the earlier one-shots have ended and a count of 0
    // means that the calls below added none.
    world.RunFor(0.3);
    manager->MorphUp(true);
    manager->SwipeClamp();
    EXPECT_EQ(characters->playingOneShots(), 0) << "a morph growing in during the race is silent";
    EXPECT_EQ(ingredients->playingOneShots(), 0);
}

TEST_F(AudioManagerTest, IngredientPickChoosesTheSetByStateAndType) {
    const struct {
        IngredientType type;
        bool isEmpty;
        // A pointer to member lets each row name the field it expects, which is then looked up on
        // the manager's own sounds.
        Ref<SoundSet> GameSounds::*set;
    } cases[] = {
        {IngredientType::Open, true, &GameSounds::selectUsed},
        {IngredientType::Open, false, &GameSounds::selectAvailable},
        {IngredientType::Reward, false, &GameSounds::selectRewarded},
        {IngredientType::Closed, false, &GameSounds::selectUnavailable},
        {IngredientType::Fortune, false, &GameSounds::selectUnavailable},
    };
    for (const auto& c : cases) {
        for (auto& set : sets) {
            // Forgets the previous row's draw, so exactly one set with a lastClip afterwards means
            // that exactly one cue was played.
            set->lastClip = nullptr;
        }
        // The manager is still in Init with ingredient sounds off, so a pick, unlike SwipeClamp,
        // does not wait for the first fade. The empty flag matters for Open, where it selects
        // between the used and available sounds.
        manager->IngredientPick(c.type, c.isEmpty);
        int played = 0;
        for (auto& set : sets) {
            played += set->lastClip ? 1 : 0;
        }
        EXPECT_EQ(played, 1);
        EXPECT_NE((manager->sounds.*c.set)->lastClip.Get(), nullptr)
            << static_cast<int>(c.type) << " " << c.isEmpty;
    }
}

TEST_F(AudioManagerTest, TheListenerFollowsItsTargetAndComesBackInMenus) {
    GameObject& racer = world.CreateGameObject("racer");
    racer.transform().SetLocalPosition({5.0f, 0.0f, 20.0f});
    // A position other than zero, so the check after attaching proves that the local offset is
    // reset and the listener sits exactly on its target.
    listener->transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    manager->AttachAudioListenerTo(&racer.transform());
    EXPECT_EQ(listener->transform()->parent(), &racer.transform());
    EXPECT_EQ(listener->transform()->localPosition(), glm::vec3(0.0f));

    manager->MusicStateUpdate(AudioStates::Race, 0.2f);
    EXPECT_EQ(listener->transform()->parent(), &racer.transform()) << "the race leaves it";
    // Leaving the race brings the listener back under the manager, so it no longer depends on the
    // racer's object.
    manager->MusicStateUpdate(AudioStates::LevelEnd, 0.2f);
    EXPECT_EQ(listener->transform()->parent(), manager->transform());
}

}  // namespace
