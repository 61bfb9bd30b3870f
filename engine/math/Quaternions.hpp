#pragma once

#include "engine/math/Types.hpp"

// Rotation helpers with the semantics of Unity's Quaternion statics, on glm::quat.
//
// Frame: +X right, +Y up, +Z forward, left-handed; angles in degrees. A positive
// angle about an axis turns clockwise when seen looking along the axis, so a
// positive yaw about +Y turns +Z toward +X.
//
// Rotating a vector is glm's `q * v` (also `Rotate(q, v)`); composing is `a * b`,
// which applies b first, then a.
namespace engine::Quaternions {

inline Quat Identity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Euler angles in degrees, applied Z first, then X, then Y: Y(y) * X(x) * Z(z).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}
// Euler angles (degrees, each in [0, 360)) such that Euler(ToEuler(q)) is q as a
// rotation. X comes out in [0, 90] or [270, 360). At X = +-90 (gimbal lock) only
// the sum or difference of Y and Z is defined; Z is then 0.
Vec3 ToEuler(const Quat& q);

// Rotation of `degrees` about axis (any length; a zero axis gives identity).
Quat AngleAxis(float degrees, const Vec3& axis);

// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as
// possible. A zero forward gives identity; a forward parallel to up gives the
// shortest turn from +Z to forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));

// Shortest rotation turning direction `from` onto direction `to`. Opposite
// directions turn 180 degrees about the axis nearest to +Y that is perpendicular
// to from (so flipping a level forward is a pure yaw). A zero vector gives identity.
Quat FromToRotation(const Vec3& from, const Vec3& to);

// Spherical interpolation the short way; Slerp clamps t to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation the short way; cheaper than Slerp but not at
// constant angular speed. t clamped to [0, 1].
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat LerpUnclamped(const Quat& a, const Quat& b, float t);

// Angle in degrees in [0, 180] of the rotation taking a to b.
float Angle(const Quat& a, const Quat& b);
// Turns from toward to by at most maxDegrees, never past to.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

Quat Inverse(const Quat& q);
Quat Normalize(const Quat& q);  // identity for a zero quaternion
inline float Dot(const Quat& a, const Quat& b) {
    return glm::dot(a, b);
}

inline Vec3 Rotate(const Quat& q, const Vec3& v) {
    return q * v;
}
inline Vec3 Forward(const Quat& q) {
    return q * Vec3(0.0f, 0.0f, 1.0f);
}
inline Vec3 Up(const Quat& q) {
    return q * Vec3(0.0f, 1.0f, 0.0f);
}
inline Vec3 Right(const Quat& q) {
    return q * Vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace engine::Quaternions
