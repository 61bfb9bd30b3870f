/*
 * Pulls the stereo mix out of an AudioSystem as plain samples and checks levels, durations and
 * voice counts by number. Two clocks are at work: Render asks the mixer for frames, while RunFor
 * steps the World, which decides what isPlaying and time report. Most tests use a system without a
 * device, so nothing else consumes the mix; the device tests cover a missing device and the
 * default one. Expected figures follow from constant or sine clips of known amplitude and length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Decibels.hpp"
#include "engine/audio/WavFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tests/engine/audio/AudioTestSupport.hpp"

using namespace engine;
using namespace audiotest;

namespace {

constexpr int kRate = 48000;

// A world with an audio system that has no device: the mix is pulled by the test.
class AudioMixerTest : public ::testing::Test {
protected:
    // The system is created here with its options; later calls to Of(world) find the same one.
    // Calling Of(world) first would use the default options, which open a device.
    AudioMixerTest() { AudioSystem::Of(world, AudioSystemOptions::WithoutDevice()); }

    AudioSource& Source(const std::string& output = "") {
        GameObject& object = world.CreateGameObject("source");
        AudioSource* source = object.AddComponent<AudioSource>();
        source->SetOutput(output);
        return *source;
    }
    // The buffer is interleaved left and right, hence two floats per frame: 0.1 s is 4800 frames
    // and 9600 floats.
    std::vector<float> Render(float seconds) {
        std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2);
        audio().RenderFrames(out.data(), static_cast<int>(out.size() / 2));
        return out;
    }
    AudioSystem& audio() { return AudioSystem::Of(world); }

    // Each frame is exactly 0.01 s, so RunFor(0.1) is about ten frames and source times are good
    // to one frame. That is where the 0.011 tolerances come from.
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.01f}};
};

TEST_F(AudioMixerTest, VolumeScalesTheAmplitude) {
    auto sine = Clip(Sine(440.0f, 0.5f, kRate, 0.8f));
    AudioSource& source = Source();
    source.SetClip(sine.get());
    source.SetVolume(0.5f);
    source.Play();
    std::vector<float> mix = Render(0.1f);
    // Clip amplitude 0.8 times volume 0.5.
    EXPECT_NEAR(Peak(mix), 0.4f, 0.01f);
    // Samples 200 and 201 are the left and right of frame 100.
    EXPECT_FLOAT_EQ(mix[200], mix[201]) << "a mono clip sounds on both channels";
}

// Plays `pcm` alone at pitch 1.3 (so neighbouring samples blend) in a fresh world.
std::vector<float> MixAlone(engine::PcmData pcm) {
    // A new world per call means no voice or filter state carries over from one mix to the next.
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.01f}};
    AudioSystem::Of(world, AudioSystemOptions::WithoutDevice());
    auto clip = Clip(std::move(pcm));
    AudioSource* source = world.CreateGameObject("source").AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->SetPitch(1.3f);
    source->Play();
    std::vector<float> out(static_cast<size_t>(0.05f * kRate) * 2);
    AudioSystem::Of(world).RenderFrames(out.data(), static_cast<int>(out.size() / 2));
    return out;
}

TEST(AudioMixerSampleFormTest, SixteenBitSamplesMixExactlyAsTheirFloatValues) {
    for (std::uint16_t channels : {1, 2}) {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 1500 * channels; ++i) {
            // Spreads the samples over the 16-bit range: i = 0 gives -32768 and i = 1 gives
            // -24849.
            const auto value = static_cast<std::int16_t>((i * 7919) % 65536 - 32768);
            // WAV data is little-endian, low byte first: -24849 is 0x9EEF and is stored as EF 9E.
            bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
            bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
        }
        WavReadResult read = ParseWav(WavBytes(1, channels, 22050, 16, bytes));
        ASSERT_TRUE(read.ok()) << read.error;
        ASSERT_FALSE(read.pcm.samples16.empty());
        PcmData floats = read.pcm;
        floats.samples16.clear();
        // Counts over the original, because the copy's 16-bit samples have just been cleared.
        // Filling the float list makes the copy the same sound in the other form.
        for (size_t i = 0; i < read.pcm.sampleCount(); ++i) {
            floats.samples.push_back(read.pcm.Sample(i));
        }
        const std::vector<float> fromShorts = MixAlone(read.pcm);
        // Keeps the comparison honest: two silent mixes would be equal as well.
        EXPECT_GT(Peak(fromShorts), 0.1f);
        EXPECT_EQ(fromShorts, MixAlone(floats)) << channels << " channel(s)";
    }
}

TEST_F(AudioMixerTest, ALoopingClipWrapsAndAPlainOneEnds) {
    auto tone = Clip(Constant(0.5f, 0.1f));
    AudioSource& looping = Source();
    looping.SetClip(tone.get());
    looping.SetLoop(true);
    looping.Play();
    std::vector<float> mix = Render(0.35f);
    EXPECT_NEAR(Peak(mix, 0.30 * kRate), 0.5f, 1e-4f) << "still sounding three loops later";
    world.RunFor(0.25);
    EXPECT_TRUE(looping.isPlaying());
    // 0.25 s into a 0.1 s loop is 0.05 s. The 0.35 s rendered above does not count towards time();
    // adding it would give 0.6 s and a position of 0.
    EXPECT_NEAR(looping.time(), 0.05f, 0.011f);

    // Silences the loop so that the next mix holds the second source alone.
    looping.Stop();
    AudioSource& once = Source();
    once.SetClip(tone.get());
    once.Play();
    mix = Render(0.3f);
    // The clip lasts 0.1 s, which is 4800 frames out of the 14400 rendered.
    EXPECT_NEAR(static_cast<float>(SoundingFrames(mix)), 0.1f * kRate, 2.0f);
    world.RunFor(0.12);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0.0f);
}

TEST_F(AudioMixerTest, OneShotsOverlapAndSum) {
    auto blip = Clip(Constant(0.2f, 0.2f));
    AudioSource& source = Source();
    source.PlayOneShot(blip.get());
    source.PlayOneShot(blip.get(), 0.5f);
    source.SetClip(blip.get());
    source.Play();
    // The main clip is not a one-shot, so this says 2 while the mixer counts 3 voices.
    EXPECT_EQ(source.playingOneShots(), 2);
    std::vector<float> mix = Render(0.05f);
    EXPECT_NEAR(mix[100], 0.2f + 0.1f + 0.2f, 1e-5f);
    EXPECT_EQ(audio().ActiveVoiceCount(), 3);

    world.RunFor(0.1);
    source.PlayOneShot(blip.get());  // starts while the others are half way through
    mix = Render(0.2f);
    // Frame 100 has the three older voices at 0.5 in sum plus the new one at 0.2.
    EXPECT_NEAR(mix[2 * 100], 0.7f, 1e-5f);
    // By 0.17 s the older voices have run out and the new one sounds alone.
    EXPECT_NEAR(mix[2 * static_cast<int>(0.17f * kRate)], 0.2f, 1e-5f);
    world.RunFor(0.3);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioMixerTest, PitchTwoHalvesTheDuration) {
    auto tone = Clip(Constant(0.3f, 0.2f, 22050));
    AudioSource& source = Source();
    source.SetClip(tone.get());
    source.SetPitch(2.0f);
    source.Play();
    std::vector<float> mix = Render(0.3f);
    // 0.2 s at double speed lasts 0.1 s. The clip is at 22050 Hz, so the length must also survive
    // the conversion to the mix rate.
    EXPECT_NEAR(static_cast<float>(SoundingFrames(mix)), 0.1f * kRate, 3.0f);
    world.RunFor(0.09);
    EXPECT_TRUE(source.isPlaying());
    // time() is the position in the clip, not the time elapsed: 0.09 s at pitch 2 is 0.18 s. One
    // world frame moves it by 0.02, hence the wider tolerance.
    EXPECT_NEAR(source.time(), 0.18f, 0.021f);
    world.RunFor(0.03);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioMixerTest, GroupVolumesAreDecibelParameters) {
    auto tone = Clip(Constant(0.5f, 1.0f));
    AudioSource& music = Source("Music");
    music.SetClip(tone.get());
    music.SetLoop(true);
    music.Play();
    AudioMixer& mixer = audio().mixer();
    // Gain is 10^(dB / 20), so -6 dB gives about 0.501. At -80 dB and below the group is fully
    // silent rather than merely quiet.
    const struct {
        const char* parameter;
        float decibels;
        float gain;
    } cases[] = {
        {"MusicVolume", 0.0f, 1.0f},     {"MusicVolume", -6.0f, 0.501f},
        {"MusicVolume", -80.0f, 0.0f},   {"MusicVolume", -200.0f, 0.0f},
        {"GameVolume", -80.0f, 1.0f},  // another group: the music is untouched
        {"MasterVolume", -6.0f, 0.501f},
    };
    for (const auto& c : cases) {
        // Puts the three groups back to 0 dB, so that each case changes one parameter from the
        // same start.
        mixer.SetFloat("MusicVolume", 0.0f);
        mixer.SetFloat("GameVolume", 0.0f);
        mixer.SetFloat("MasterVolume", 0.0f);
        Render(0.01f);  // let the gain ramp settle
        ASSERT_TRUE(mixer.SetFloat(c.parameter, c.decibels)) << c.parameter;
        // Discarded too: the new gain is approached over a ramp, and the peak must be taken after
        // it.
        Render(0.01f);
        std::vector<float> mix = Render(0.01f);
        EXPECT_NEAR(Peak(mix), 0.5f * c.gain, 0.002f) << c.parameter << " " << c.decibels;
    }
    mixer.SetFloat("MasterVolume", -6.0f);
    mixer.SetFloat("MusicVolume", -6.0f);
    Render(0.02f);
    // 0.501 * 0.501 is about 0.251.
    EXPECT_NEAR(Peak(Render(0.01f)), 0.5f * 0.251f, 0.002f) << "parents multiply";
    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -6.0f);
    mixer.SetFloat("MusicVolume", -200.0f);
    mixer.GetFloat("MusicVolume", value);
    // A value below the silent level is held at that level, and reads back so.
    EXPECT_FLOAT_EQ(value, kSilentDecibels);

    LogCapture log;
    // Parameter names are case-sensitive.
    EXPECT_FALSE(mixer.SetFloat("musicvolume", 0.0f));
    EXPECT_FALSE(mixer.GetFloat("Nope", value));
    // NaN is turned down even for a known name. Three calls fail here, yet the log is expected to
    // hold two warnings.
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", std::nanf("")));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_FLOAT_EQ(value, kSilentDecibels) << "a failed read leaves the value alone";
}

TEST_F(AudioMixerTest, TheLowPassFilterDampsHighTonesMoreThanLowOnes) {
    auto low = Clip(Sine(200.0f, 1.0f));
    auto high = Clip(Sine(8000.0f, 1.0f));
    // Each measurement adds its own source, then stops it and renders a little more so that its
    // tail does not leak into the next one.
    auto measure = [&](AudioClip& clip, float cutoff) {
        audio().mixer().SetFloat("LowPassCutoff", cutoff);
        AudioSource& source = Source();
        source.SetClip(&clip);
        source.Play();
        Render(0.05f);  // past the filter's settling
        const float level = Rms(Render(0.05f));
        source.Stop();
        Render(0.02f);
        return level;
    };
    const float lowFiltered = measure(*low, 1000.0f);
    const float highFiltered = measure(*high, 1000.0f);
    // A sine of amplitude 0.8 has an RMS level of 0.8 / sqrt(2), about 0.566.
    const float sineRms = 0.8f / std::sqrt(2.0f);
    EXPECT_NEAR(lowFiltered, sineRms, 0.03f);
    // From 1000 to 8000 Hz is three octaves; at 12 dB each the tone falls to about 0.016 of its
    // level, well under the limit of 0.05.
    EXPECT_LT(highFiltered, sineRms * 0.05f) << "two poles: about -36 dB three octaves up";
    EXPECT_NEAR(measure(*high, 22000.0f), sineRms, 0.005f) << "22 kHz leaves the mix unfiltered";
    float cutoff = 0.0f;
    EXPECT_TRUE(audio().mixer().GetFloat("LowPassCutoff", cutoff));
    EXPECT_FLOAT_EQ(cutoff, 22000.0f);
}

TEST_F(AudioMixerTest, PauseHoldsTheMainClipAndDisablingStopsIt) {
    auto tone = Clip(Constant(0.5f, 0.5f));
    AudioSource& source = Source();
    source.SetClip(tone.get());
    source.Play();
    world.RunFor(0.1);
    source.Pause();
    world.RunFor(0.2);
    EXPECT_FALSE(source.isPlaying());
    // The 0.2 s that passed while paused leave the position at 0.1 s.
    EXPECT_NEAR(source.time(), 0.1f, 0.011f);
    EXPECT_EQ(Peak(Render(0.01f)), 0.0f);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GT(Peak(Render(0.01f)), 0.4f);

    source.gameObject()->SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    Render(0.01f);
    EXPECT_EQ(audio().ActiveVoiceCount(), 0);
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive source is ignored"));
}

TEST_F(AudioMixerTest, DestroyingASourceSilencesItsVoices) {
    auto tone = Clip(Constant(0.5f, 1.0f));
    AudioSource& source = Source();
    source.PlayOneShot(tone.get());
    world.Destroy(*source.gameObject());
    world.StepFrames(1);
    // The clip is a full second long, so silence after one frame comes from the destruction and
    // not from the clip's end.
    EXPECT_EQ(Peak(Render(0.01f)), 0.0f);
}

TEST_F(AudioMixerTest, WithoutADeviceTheMixFollowsTheClockBetweenRenders) {
    auto tone = Clip(Constant(0.5f, 0.2f));
    AudioSource& once = Source();
    once.PlayOneShot(tone.get());
    AudioSource& looping = Source();
    looping.SetClip(tone.get());
    looping.SetLoop(true);
    looping.SetVolume(0.5f);
    looping.Play();
    // Nothing is rendered during these 0.3 s, so the 0.2 s one-shot can end only through the
    // world's clock.
    world.RunFor(0.3);
    EXPECT_EQ(audio().ActiveVoiceCount(), 1) << "the one-shot ended with the clock";
    // The loop alone gives 0.5 * 0.5 = 0.25; with the one-shot still sounding the peak would be
    // higher.
    EXPECT_NEAR(Peak(Render(0.01f)), 0.25f, 1e-4f);
}

TEST(AudioDeviceTest, AMissingDeviceSaysSoOnceAndTheGameGoesOn) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The notice is given once across worlds, so an earlier test could have used it up.
    AudioSystem::ResetNoDeviceNotice();
    LogCapture log;
    const AudioSystemOptions missing{.openDevice = true, .deviceName = "no-such-device"};
    {
        World validation;  // content validation builds a world of its own first
        AudioSystem::Of(validation, missing);
    }
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.01f}};
    AudioSystem& audio = AudioSystem::Of(world, missing);
    EXPECT_FALSE(audio.hasDevice());
    auto tone = Clip(Constant(0.5f, 0.2f));
    AudioSource* source = world.CreateGameObject("source").AddComponent<AudioSource>();
    source->SetClip(tone.get());
    source->Play();
    source->PlayOneShot(tone.get());
    world.RunFor(0.1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 0.011f);
    world.CreateGameObject("ears").AddComponent<AudioListener>();
    // Makes 0.3 s in all, past the 0.2 s clip: sources end on time with no device to play them.
    world.RunFor(0.2);
    EXPECT_FALSE(source->isPlaying());
    int messages = 0;
    for (const LogEntry& entry : log.Entries()) {
        messages += entry.message.find("without sound") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(messages, 1);
    // Two worlds asked for the missing device, but a single warning is allowed.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no audio output device"));
}

TEST(AudioDeviceTest, TheDefaultDeviceOpensAndTheClockStillRulesTheState) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.01f}};
    AudioSystem& audio = AudioSystem::Of(world);
    // Another driver from the environment may have no device to open, so this is checked for the
    // dummy one alone.
    if (std::string(std::getenv("SDL_AUDIODRIVER")) == "dummy") {
        EXPECT_TRUE(audio.hasDevice());
    }
    auto tone = Clip(Constant(0.5f, 0.2f));
    AudioSource* source = world.CreateGameObject("source").AddComponent<AudioSource>();
    source->SetClip(tone.get());
    source->SetLoop(true);
    source->Play();
    world.RunFor(0.45);
    EXPECT_TRUE(source->isPlaying());
    // 0.45 s is two full rounds of the 0.2 s loop plus 0.05 s, however much the device itself has
    // consumed.
    EXPECT_NEAR(source->time(), 0.05f, 0.011f);
}

TEST(AudioListenerTest, OnlyTheFirstEnabledListenerCounts) {
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.01f}};
    AudioSystem& audio = AudioSystem::Of(world, AudioSystemOptions::WithoutDevice());
    LogCapture log;
    auto* first = world.CreateGameObject("first").AddComponent<AudioListener>();
    auto* second = world.CreateGameObject("second").AddComponent<AudioListener>();
    EXPECT_EQ(audio.listener(), first);
    EXPECT_FALSE(second->isCurrent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    first->SetEnabled(false);
    // The second listener does not step in when the first is disabled.
    EXPECT_EQ(audio.listener(), nullptr);
}

}  // namespace
