/*
 * Vector arithmetic for interpolation, projection, angles and smoothed motion, working on plain
 * values. Nothing is stored between calls: SmoothDamp's memory is the velocity its caller owns and
 * must pass back each step. Divisions by a vector's length are guarded against zero, so a zero
 * vector gives a defined result.
 */
#include "engine/math/Vectors.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine::Vectors {

namespace {
constexpr float kMinSquaredLength = 1e-15f;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(b - a);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    const float squared = glm::dot(v, v);
    // Comparing squares means the root is taken only when v must shrink. (3, 4, 0) with maxLength
    // 2 is scaled by 2 / 5 to (1.2, 1.6, 0); an infinite maxLength leaves v as it is.
    if (squared > maxLength * maxLength && squared > 0.0f) {
        return v * (maxLength / std::sqrt(squared));
    }
    return v;
}

Vec3 NormalizeOrZero(const Vec3& v) {
    const float squared = glm::dot(v, v);
    if (squared < kMinSquaredLength) {
        return Vec3(0.0f);
    }
    return v / std::sqrt(squared);
}

Vec3 Project(const Vec3& v, const Vec3& onNormal) {
    const float squared = glm::dot(onNormal, onNormal);
    if (squared < kMinSquaredLength) {
        return Vec3(0.0f);
    }
    return onNormal * (glm::dot(v, onNormal) / squared);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal) {
    return v - Project(v, planeNormal);
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < kMinSquaredLength) {
        return 0.0f;
    }
    // atan2 keeps precision for nearly parallel vectors, where acos(dot) does not.
    const float sine = glm::length(glm::cross(from, to));
    // Both arguments carry the same factor, the product of the two lengths, so the inputs need not
    // be normalised.
    return std::atan2(sine, glm::dot(from, to)) * Mathf::Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return Angle(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    const Vec3 toTarget = target - current;
    const float squared = glm::dot(toTarget, toTarget);
    // A negative maxDistance moves away from target, so the zero test is what keeps that case from
    // dividing by zero.
    if (squared == 0.0f || (maxDistance >= 0.0f && squared <= maxDistance * maxDistance)) {
        return target;
    }
    return current + toTarget * (maxDistance / std::sqrt(squared));
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of exp(-x): smoothTime 0.5 and deltaTime 0.1 give x = 0.4 and decay
    // 0.6703.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Capping the gap limits the speed; the overshoot test below still uses the real target.
    const Vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vec3 clampedTarget = current - change;

    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = clampedTarget + (change + temp) * decay;

    // Never pass the target: stop on it instead.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vec3(0.0f);
    }
    return output;
}

}  // namespace engine::Vectors
