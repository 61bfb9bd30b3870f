/*
 * Scalar clamping, interpolation, wrapping and smoothing, all without stored state; SmoothDamp
 * keeps its velocity in the caller's variable. The angle functions rest on DeltaAngle, which rests
 * on Repeat.
 */
#include "engine/math/Mathf.hpp"

#include <cmath>

namespace engine::Mathf {

// NaN fails both tests and comes back unchanged.
float Clamp(float value, float min, float max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// The result is not wrapped: from 350 to 10 at t = 0.5 it is 350 + 20 * 0.5 = 360.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    // Also works for a > b: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    // Negated so that a NaN length also gives 0.
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // floor rounds toward negative infinity, so negative t wraps upward: -30 with length 360 gives
    // -30 + 360 = 330.
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t.
    return wrapped >= length ? 0.0f : Clamp(wrapped, 0.0f, length);
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) {
        return 0.0f;
    }
    // One full bounce takes twice the length. For t = 5 and length 3, wrapped is 5 and the result
    // is 3 - 2 = 1.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
}

bool Approximately(float a, float b) {
    const float tolerance =
        std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // The longer way round becomes the shorter: from 10 to 350 is 340, then -20. Exactly 180 stays
    // positive.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Within reach, the target is returned as given, so the value may jump by a full turn: 350
    // toward 10 gives 355 with a step of 5, but 10 with a step of 30.
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Pade-style approximation of exp(-x), accurate for the step sizes of a frame.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // The speed cap works by limiting the distance the spring sees: a target further off than
    // maxChange is replaced by one exactly that far away. An infinite maxSpeed leaves it alone.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never pass the target: stop on it instead.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Compared with the caller's target, not the nearer one used above. Zeroing velocity makes
        // the next call start from rest.
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace engine::Mathf
