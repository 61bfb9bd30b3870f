#pragma once

#include <array>
#include <memory>
#include <span>

#include "engine/audio/LowPassFilter.hpp"
#include "engine/audio/MixCommand.hpp"
#include "engine/audio/WavFile.hpp"

namespace engine {

// The audio thread's half of the audio system: voices, per-source settings, group gains and
// the low-pass filter on the sum. It knows nothing of game objects and does not lock: its
// owner applies queued commands and renders from one thread at a time. Nothing here allocates
// after construction.
class SoftwareMixer {
public:
    static constexpr int kDefaultSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr int kMaxSources = 256;
    static constexpr int kMaxGroups = 8;

    explicit SoftwareMixer(int sampleRate = kDefaultSampleRate);

    int sampleRate() const { return sampleRate_; }

    void Apply(const MixCommand& command);
    void Apply(std::span<const MixCommand> commands);

    // Mixes `frames` frames of interleaved stereo float into `out` (overwriting it), clamped to
    // [-1, 1].
    void Render(float* out, int frames);

    // Moves every voice on by `frames` without mixing: keeps a mixer nobody listens to in step
    // with the clock.
    void Skip(int frames);

    int ActiveVoiceCount() const;
    // Voices dropped because all were busy.
    int droppedVoices() const { return droppedVoices_; }

private:
    struct Voice {
        std::shared_ptr<const PcmData> clip;
        double position = 0.0;  // in clip frames
        float scale = 1.0f;     // one-shot volume scale
        float gain = 0.0f;      // gain applied at the end of the last block
        int source = -1;
        bool main = false;
        bool active = false;
        bool fresh = false;  // starts at its gain without a ramp
    };
    struct Source {
        float volume = 1.0f;
        float pitch = 1.0f;
        int group = 0;
        bool loop = false;
        bool paused = false;
    };

    Voice* FreeVoice();
    void StopVoices(int source, bool mainOnly);
    void StartVoice(const MixCommand& command, bool main);
    void MixVoice(Voice& voice, float* out, int frames);
    template <typename Sample>
    void MixSamples(Voice& voice, const Sample* samples, float* out, int frames);

    int sampleRate_;
    std::array<Voice, kMaxVoices> voices_;
    std::array<Source, kMaxSources> sources_;
    std::array<float, kMaxGroups> groupGains_;
    LowPassFilter filter_;
    int droppedVoices_ = 0;
};

}  // namespace engine
