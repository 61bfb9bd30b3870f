#pragma once

#include <limits>

#include "engine/math/Types.hpp"

// Vector helpers with the semantics of Unity's Vector3 statics. Angles in degrees.
namespace engine::Vectors {

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to [0, 1]
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
float Distance(const Vec3& a, const Vec3& b);
// v shortened to maxLength if it is longer; direction kept.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
// v normalised, or zero when v is too short to have a direction.
Vec3 NormalizeOrZero(const Vec3& v);
// The part of v along onNormal (any length); zero when onNormal is zero.
Vec3 Project(const Vec3& v, const Vec3& onNormal);
// v with its part along planeNormal (any length) removed.
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
// Unsigned angle between two directions in [0, 180]; 0 when either is zero.
float Angle(const Vec3& from, const Vec3& to);
// Angle from `from` to `to`, negative when the turn is clockwise seen from the tip of
// axis looking back (the same sign rule as Unity's Vector3.SignedAngle).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

// Moves current toward target by at most maxDistance, never past it.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);

// Vector form of Mathf::SmoothDamp: the speed cap and the no-overshoot rule apply
// to the vector's length.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine::Vectors
