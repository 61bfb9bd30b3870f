#pragma once

#include <cstdint>

namespace engine {

// The engine's clock. Advanced once per frame by the world; nothing else reads the wall clock.
class Time {
public:
    static constexpr float kMaximumDeltaTime = 0.333f;
    static constexpr float kFixedDeltaTime = 0.02f;

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Scaled and unscaled seconds since the world started.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate; }

    // Starts a frame that took `rawSeconds` of real time (clamped to the maximum delta).
    void BeginFrame(float rawSeconds) {
        float unscaled = rawSeconds < 0.0f ? 0.0f : rawSeconds;
        if (unscaled > kMaximumDeltaTime) {
            unscaled = kMaximumDeltaTime;
        }
        unscaledDeltaTime_ = unscaled;
        deltaTime_ = unscaled * timeScale_;
        unscaledTime_ += unscaled;
        time_ += deltaTime_;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::int64_t frameCount_ = 0;
    int targetFrameRate_ = 60;
};

}  // namespace engine
