#include "engine/math/Quaternions.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"
#include "engine/math/Vectors.hpp"

namespace engine::Quaternions {

namespace {

constexpr float kMinSquaredLength = 1e-12f;

const Vec3 kRight(1.0f, 0.0f, 0.0f);
const Vec3 kUp(0.0f, 1.0f, 0.0f);
const Vec3 kForward(0.0f, 0.0f, 1.0f);

// glm matrices are column-major; this reads them the way the maths is written.
float At(const glm::mat3& m, int row, int column) {
    return m[column][row];
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat Normalize(const Quat& q) {
    const float squared = glm::dot(q, q);
    if (squared < kMinSquaredLength) {
        return Identity();
    }
    return q * (1.0f / std::sqrt(squared));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const float squared = glm::dot(axis, axis);
    if (squared < kMinSquaredLength) {
        return Identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const Vec3 unit = axis / std::sqrt(squared);
    return Quat(std::cos(half), unit * std::sin(half));
}

Quat Euler(const Vec3& degrees) {
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) *
           AngleAxis(degrees.z, kForward);
}

Vec3 ToEuler(const Quat& q) {
    // With R = Ry(b) Rx(a) Rz(c): row 1 is (ca sc, ca cc, -sa) and column 2 is
    // (sb ca, -sa, cb ca). Y comes from column 2, then X and Z from the residual
    // Ry(b)^T R = Rx(a) Rz(c), so a noisy Y near gimbal lock is absorbed by Z and
    // the three angles always rebuild the same rotation.
    const glm::mat3 m = glm::mat3_cast(Normalize(q));
    const float m02 = At(m, 0, 2);
    const float m22 = At(m, 2, 2);

    float yaw;
    if (m02 * m02 + m22 * m22 > 1e-10f) {
        yaw = std::atan2(m02, m22);
    } else {
        // Gimbal lock: choose Z = 0, so row 0 is (cb, *, 0) and row 2 is (-sb, *, 0).
        yaw = std::atan2(-At(m, 2, 0), At(m, 0, 0));
    }
    const float sb = std::sin(yaw);
    const float cb = std::cos(yaw);

    // Residual rows: row 0 = (cc, -sc, 0); element (2,2) = ca; element (1,2) = -sa.
    const float r00 = cb * At(m, 0, 0) - sb * At(m, 2, 0);
    const float r01 = cb * At(m, 0, 1) - sb * At(m, 2, 1);
    const float r22 = sb * m02 + cb * m22;
    const float pitch = std::atan2(-At(m, 1, 2), r22);
    const float roll = std::atan2(-r01, r00);

    return Vec3(WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
                WrapDegrees(roll * Mathf::Rad2Deg));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 a = Vectors::NormalizeOrZero(from);
    const Vec3 b = Vectors::NormalizeOrZero(to);
    if (a == Vec3(0.0f) || b == Vec3(0.0f)) {
        return Identity();
    }
    const float cosine = glm::dot(a, b);
    if (cosine < -0.999999f) {
        Vec3 axis = Vectors::ProjectOnPlane(kUp, a);
        if (glm::dot(axis, axis) < 1e-6f) {
            axis = Vectors::ProjectOnPlane(kRight, a);
        }
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle
    // between them about a x b.
    return Normalize(Quat(1.0f + cosine, glm::cross(a, b)));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = Vectors::NormalizeOrZero(forward);
    if (z == Vec3(0.0f)) {
        return Identity();
    }
    const Vec3 side = glm::cross(up, z);
    const float sideSquared = glm::dot(side, side);
    // Also true for a zero up.
    if (sideSquared <= 1e-10f * glm::dot(up, up)) {
        return FromToRotation(kForward, z);
    }
    const Vec3 x = side / std::sqrt(sideSquared);
    const Vec3 y = glm::cross(z, x);
    return Normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat SlerpUnclamped(const Quat& a, const Quat& b, float t) {
    Quat target = b;
    float cosine = glm::dot(a, b);
    if (cosine < 0.0f) {
        target = -b;
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        return Normalize(a + (target - a) * t);
    }
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    const float weightA = std::sin((1.0f - t) * angle) / sine;
    const float weightB = std::sin(t * angle) / sine;
    return Normalize(a * weightA + target * weightB);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quat LerpUnclamped(const Quat& a, const Quat& b, float t) {
    const Quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return Normalize(a + (target - a) * t);
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    const Quat delta = Inverse(Normalize(a)) * Normalize(b);
    const float vectorLength = glm::length(Vec3(delta.x, delta.y, delta.z));
    return 2.0f * std::atan2(vectorLength, std::fabs(delta.w)) * Mathf::Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quat Inverse(const Quat& q) {
    const float squared = glm::dot(q, q);
    if (squared < kMinSquaredLength) {
        return Identity();
    }
    return glm::conjugate(q) * (1.0f / squared);
}

}  // namespace engine::Quaternions
