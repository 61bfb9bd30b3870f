/*
 * Filters a stereo block in place, or leaves it alone while bypassed. SetCutoff chooses between
 * the two and computes the coefficients. Process keeps two delay values per channel from block to
 * block, so consecutive blocks join without a seam.
 */
#include "engine/audio/LowPassFilter.hpp"

#include <cmath>
#include <numbers>

namespace engine {

LowPassFilter::LowPassFilter(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

void LowPassFilter::SetCutoff(float hertz) {
    if (!std::isfinite(hertz)) {
        return;
    }
    cutoff_ = hertz < kMinCutoff ? kMinCutoff : hertz;
    const bool wasBypassed = bypass_;
    // At 48000 Hz the second limit is 21600 Hz, so it takes effect before kOpenCutoff does.
    bypass_ = cutoff_ >= kOpenCutoff || cutoff_ >= 0.45f * static_cast<float>(sampleRate_);
    if (bypass_) {
        return;
    }
    // The delay values date from before the bypass. Between two active cutoffs they are kept,
    // since clearing them would click.
    if (wasBypassed) {
        channels_[0] = {};
        channels_[1] = {};
    }
    // Audio EQ cookbook low-pass with Q = 1/sqrt(2).
    const double w0 = 2.0 * std::numbers::pi * cutoff_ / sampleRate_;
    const double alpha = std::sin(w0) / std::numbers::sqrt2;  // sin(w0) / (2 Q)
    const double cosW0 = std::cos(w0);
    // Dividing the other coefficients by a0 here spares Process a division per sample.
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>((1.0 - cosW0) / 2.0 / a0);
    b1_ = static_cast<float>((1.0 - cosW0) / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2.0 * cosW0 / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

void LowPassFilter::Process(float* interleavedStereo, int frames) {
    if (bypass_) {
        return;
    }
    for (int c = 0; c < 2; ++c) {
        Channel& state = channels_[c];
        float* sample = interleavedStereo + c;
        for (int i = 0; i < frames; ++i, sample += 2) {
            // Transposed direct form II.
            const float x = *sample;
            const float y = b0_ * x + state.z1;
            state.z1 = b1_ * x - a1_ * y + state.z2;
            state.z2 = b2_ * x - a2_ * y;
            *sample = y;
        }
    }
}

}  // namespace engine
