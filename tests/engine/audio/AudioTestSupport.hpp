/*
 * Builds input for the audio tests and measures stereo output. Sine and Constant produce mono
 * float PCM that Clip moves into an AudioClip, while Peak, Rms and SoundingFrames take interleaved
 * stereo and look at the left sample of each pair alone. WavBytes works at the byte level and lays
 * out a WAV image in memory, so that parser tests can choose odd header values.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/WavFile.hpp"

namespace audiotest {

inline engine::PcmData Sine(float hertz, float seconds, int rate = 48000, float amplitude = 0.8f) {
    engine::PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = rate;
    // The cast truncates toward zero: 0.5 s at 48000 gives 24000 frames.
    const int frames = static_cast<int>(seconds * rate);
    pcm.samples.resize(frames);
    for (int i = 0; i < frames; ++i) {
        pcm.samples[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * hertz *
                                                                 i / static_cast<double>(rate)));
    }
    return pcm;
}

inline engine::PcmData Constant(float value, float seconds, int rate = 48000) {
    engine::PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = rate;
    pcm.samples.assign(static_cast<size_t>(seconds * rate), value);
    return pcm;
}

inline std::unique_ptr<engine::AudioClip> Clip(engine::PcmData pcm, std::string name = "clip") {
    return engine::AudioClip::FromPcm(std::move(name), std::move(pcm));
}

// Largest absolute left-channel sample of interleaved stereo frames [from, to).
inline float Peak(const std::vector<float>& stereo, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    // Frames, not floats: a buffer of 8 floats has 4 frames. The clamp makes the SIZE_MAX default
    // mean "to the end", and an empty range yields 0.
    to = std::min(to, stereo.size() / 2);
    for (size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(stereo[2 * i]));
    }
    return peak;
}

// Root mean square of the left channel.
inline float Rms(const std::vector<float>& stereo) {
    double sum = 0.0;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        sum += static_cast<double>(stereo[i]) * stereo[i];
    }
    // An empty buffer returns 0 here instead of dividing by zero frames.
    return stereo.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / (stereo.size() / 2)));
}

// Frames up to and including the last one with a non-zero left sample.
inline size_t SoundingFrames(const std::vector<float>& stereo) {
    // i stays one past the frame being tested, so the unsigned counter never wraps below zero.
    for (size_t i = stereo.size() / 2; i > 0; --i) {
        if (stereo[2 * (i - 1)] != 0.0f) {
            return i;
        }
    }
    return 0;
}

// A minimal RIFF/WAVE image.
inline std::vector<std::uint8_t> WavBytes(std::uint16_t format, std::uint16_t channels,
                                          std::uint32_t rate, std::uint16_t bits,
                                          const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + data.size());
    // Byte by byte: GCC 12 takes a range insert of the tag for an overflow.
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(s[i]));
        }
    };
    // WAV fields are little-endian: 22050 (0x5622) is written as 0x22, 0x56.
    auto u16 = [&](std::uint32_t v) {
        out.push_back(v & 0xFF);
        out.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    // Bytes per frame: 2 channels of 16 bits give 4.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    text("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of format chunk and 8
    // of data header make 36.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    u32(rate * block);
    u16(block);
    u16(bits);
    text("data");
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace audiotest
