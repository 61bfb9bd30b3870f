#pragma once

namespace engine {

// A two-pole (biquad, Butterworth) low-pass filter over interleaved stereo. Cutoffs at or above
// kOpenCutoff, or near the Nyquist frequency, pass the signal through untouched.
class LowPassFilter {
public:
    static constexpr float kOpenCutoff = 22000.0f;
    static constexpr float kMinCutoff = 10.0f;

    explicit LowPassFilter(int sampleRate);

    void SetCutoff(float hertz);
    float cutoff() const { return cutoff_; }
    bool bypassed() const { return bypass_; }

    void Process(float* interleavedStereo, int frames);

private:
    struct Channel {
        float z1 = 0.0f;
        float z2 = 0.0f;
    };

    int sampleRate_;
    float cutoff_ = kOpenCutoff;
    bool bypass_ = true;
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    Channel channels_[2];
};

}  // namespace engine
