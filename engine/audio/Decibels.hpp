#pragma once

#include <cmath>

namespace engine {

// Mixer volumes are in decibels: 0 dB is unity gain and -80 dB is silence.
constexpr float kSilentDecibels = -80.0f;
constexpr float kMaxDecibels = 20.0f;

inline float DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

inline float GainToDecibels(float gain) {
    if (!(gain > 1e-4f)) {
        return kSilentDecibels;
    }
    return 20.0f * std::log10(gain);
}

}  // namespace engine
