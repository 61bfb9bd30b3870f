#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded PCM audio: interleaved samples in [-1, 1]. Samples read from 16-bit files stay in
// that form (`samples16`, half the memory of floats; sample / 32768 is the value); all others
// are floats (`samples`). At most one of the two is filled.
struct PcmData {
    std::vector<float> samples;
    std::vector<std::int16_t> samples16;
    int channels = 0;
    int sampleRate = 0;

    // A clip read without its samples (nothing will mix it) keeps only its length here.
    size_t silentFrames = 0;

    size_t sampleCount() const { return samples.size() + samples16.size(); }
    // Sample `index` (interleaved) as a float, whichever form it is kept in.
    float Sample(size_t index) const {
        return samples16.empty() ? samples[index] : static_cast<float>(samples16[index]) / 32768.0f;
    }
    size_t frames() const { return channels > 0 ? sampleCount() / channels : 0; }
    // The clip's length in frames, whether or not its samples were kept.
    size_t lengthFrames() const { return sampleCount() == 0 ? silentFrames : frames(); }
};

// The outcome of reading a WAV file: data, or an error that says what is wrong.
struct WavReadResult {
    PcmData pcm;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Parses a RIFF/WAVE image: PCM 8, 16, 24 or 32 bit, or IEEE float 32 bit, mono or stereo
// (WAVE_FORMAT_EXTENSIBLE with those sub-formats too). Never throws. Without `decode` the
// file is checked just the same but only its length is kept (PcmData::silentFrames).
WavReadResult ParseWav(std::span<const std::uint8_t> bytes, bool decode = true);

// Reads and parses a file; the error names the file.
WavReadResult ReadWavFile(const std::filesystem::path& path, bool decode = true);

}  // namespace engine
