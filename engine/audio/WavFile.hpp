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

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// The outcome of reading a WAV file: data, or an error that says what is wrong.
struct WavReadResult {
    PcmData pcm;
    std::string error;

    bool ok() const { return error.empty(); }
};

// Parses a RIFF/WAVE image: PCM 8, 16, 24 or 32 bit, or IEEE float 32 bit, mono or stereo
// (WAVE_FORMAT_EXTENSIBLE with those sub-formats too). Never throws.
WavReadResult ParseWav(std::span<const std::uint8_t> bytes);

// Reads and parses a file; the error names the file.
WavReadResult ReadWavFile(const std::filesystem::path& path);

}  // namespace engine
