/*
 * Builds keyframe curves and samples them. Evaluate settles the empty, single-key and NaN cases,
 * WrapTime brings the time into the key range, and EvaluateInRange finds the segment by binary
 * search and blends its two keys with Hermite. The searches need keys_ sorted by time with finite
 * times, which the constructors and AddKey ensure. The static builders only choose keys and
 * tangents.
 */
#include "engine/math/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

namespace {

// Tangents are not checked, because an infinite one is a legal way to ask for a step.
bool IsUsable(const Keyframe& key) {
    return std::isfinite(key.time) && std::isfinite(key.value);
}

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Needs right.time to be strictly later than left.time, or the division by span fails; the search
// in EvaluateInRange guarantees it.
float Hermite(const Keyframe& left, const Keyframe& right, float time) {
    const float span = right.time - left.time;
    // Tangents are per unit of time while s runs from 0 to 1, hence the scaling by span. From (0,
    // 0) to (2, 4) with both tangents 2, the slopes are 4 and time 1 gives 0.5 + 2 - 0.5 = 2, on
    // the straight line.
    const float slopeOut = left.outTangent * span;
    const float slopeIn = right.inTangent * span;
    // Catches NaN tangents and products that overflow as well as infinite ones.
    if (!std::isfinite(slopeOut) || !std::isfinite(slopeIn)) {
        return left.value;
    }
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * left.value + (s3 - 2.0f * s2 + s) * slopeOut +
           (-2.0f * s3 + 3.0f * s2) * right.value + (s3 - s2) * slopeIn;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    const auto firstBad = std::remove_if(keys_.begin(), keys_.end(),
                                         [](const Keyframe& key) { return !IsUsable(key); });
    if (firstBad != keys_.end()) {
        // Logged before the erase, which invalidates firstBad.
        Log::Warning("AnimationCurve: dropped {0} key(s) with a non-finite time or value",
                     std::distance(firstBad, keys_.end()));
        keys_.erase(firstBad, keys_.end());
    }
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so the curve becomes a single key holding v1.
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    }
    // Only the tangents facing the segment matter; the outer ones are never read by Hermite and
    // stay 0.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    }
    return AnimationCurve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return Linear(t0, value, t1, value);
}

AnimationCurve AnimationCurve::Default() {
    return EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!IsUsable(key)) {
        Log::Warning("AnimationCurve: key at time {0} with value {1} is not finite; not added",
                     key.time, key.value);
        return -1;
    }
    // The first key not earlier than the new one, so a key at the same time can only be right
    // here, and inserting before it keeps the order.
    const auto position = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (position != keys_.end() && position->time == key.time) {
        return -1;
    }
    return static_cast<int>(std::distance(keys_.begin(), keys_.insert(position, key)));
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        return false;
    }
    keys_.erase(keys_.begin() + index);
    return true;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // NaN would fail every comparison further on, so it is given the first key's value here.
    if (keys_.size() == 1 || std::isnan(time)) {
        return keys_.front().value;
    }
    return EvaluateInRange(WrapTime(time));
}

float AnimationCurve::WrapTime(float time) const {
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float span = end - start;
    const bool before = time < start;
    const bool after = time > end;
    // A time exactly on the last key is not wrapped, so a looping curve still returns its last
    // value there. Keys that all share one time leave no span to repeat, and an infinite time has
    // no phase, so both clamp.
    if ((!before && !after) || span <= 0.0f || std::isinf(time)) {
        return Mathf::Clamp(time, start, end);
    }
    switch (before ? preWrapMode : postWrapMode) {
        case WrapMode::Loop:
            // With keys from 1 to 3, time 3.5 loops to 1 + Repeat(2.5, 2) = 1.5; PingPong gives 1
            // + 1.5 = 2.5 instead.
            return start + Mathf::Repeat(time - start, span);
        case WrapMode::PingPong:
            return start + Mathf::PingPong(time - start, span);
        case WrapMode::Clamp:
            break;
    }
    return Mathf::Clamp(time, start, end);
}

float AnimationCurve::EvaluateInRange(float time) const {
    // First key strictly later than time; the segment ends there.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    // Reached at the last key's time. Where keys share a time, the search passes all of them, so
    // the last one supplies the value at that instant.
    if (right == keys_.end()) {
        return keys_.back().value;
    }
    if (right == keys_.begin()) {
        return keys_.front().value;
    }
    return Hermite(*(right - 1), *right, time);
}

}  // namespace engine
