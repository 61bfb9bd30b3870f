#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded PCM audio: interleaved float samples in [-1, 1].
struct PcmData {
    std::vector<float> samples;
    int channels = 0;
    int sampleRate = 0;

    // A clip read without its samples (nothing will mix it) keeps only its length here.
    size_t silentFrames = 0;

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    // The clip's length in frames, whether or not its samples were kept.
    size_t lengthFrames() const { return samples.empty() ? silentFrames : frames(); }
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
