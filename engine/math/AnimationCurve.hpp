#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// One key of a curve. Tangents are slopes (value per unit of time) on the side
// entering the key (in) and leaving it (out). An infinite tangent on either end
// of a segment holds the left key's value across it (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// How a curve continues before its first key or after its last one.
enum class WrapMode {
    Clamp,     // hold the end key's value
    Loop,      // repeat the key range
    PingPong,  // repeat the key range forwards, then backwards
};

// A float over time, built from keys joined by cubic Hermite segments (the model
// of Unity's AnimationCurve). Keys are kept sorted by time. Evaluate does not
// allocate. An empty curve is 0 everywhere and a single key is constant.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys with a non-finite time or value are dropped with a warning; the rest
    // are sorted by time (keys sharing a time keep their order and make a jump).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // S-curve from (t0, v0) to (t1, v1) with flat tangents.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Constant value over [t0, t1].
    static AnimationCurve Constant(float t0, float t1, float value);
    // Two flat keys (0, 0) and (1, 1): 3t^2 - 2t^3 on [0, 1].
    static AnimationCurve Default();

    float Evaluate(float time) const;

    // Inserts the key in time order and returns its index, or -1 (with a warning
    // for bad numbers) when its time or value is not finite or a key already sits
    // at that time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    // Removes the key at index; returns false for an index out of range.
    bool RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    float WrapTime(float time) const;
    float EvaluateInRange(float time) const;

    std::vector<Keyframe> keys_;
};

}  // namespace engine
