#pragma once

#include <cfloat>
#include <limits>

#include "engine/math/Types.hpp"
#include "engine/math/Vectors.hpp"

// Scalar helpers with the semantics of Unity's Mathf. Vector counterparts live in
// engine/math/Vectors.hpp (included here for convenience).
namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Unity's Mathf.Sign: 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

// Unlike std::clamp this is defined for min > max: a value below min gives min,
// otherwise a value above max gives max.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
// Interpolates through the shorter way around the circle; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// t wrapped into [0, length); a length <= 0 gives 0.
float Repeat(float t, float length);
// t bouncing between 0 and length; a length <= 0 gives 0.
float PingPong(float t, float length);

// True when a and b differ by less than a millionth of the larger magnitude, or
// by less than 8 * FLT_EPSILON near zero.
bool Approximately(float a, float b);

// Moves current toward target by at most maxDelta, never past the target. A
// negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Like MoveTowards, for angles in degrees that wrap at 360.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Hermite ease 3t^2 - 2t^3 from `from` to `to`; t clamped to [0, 1].
float SmoothStep(float from, float to, float t);

// Critically damped spring toward target. velocity is carried between calls by
// the caller. smoothTime is roughly the time to reach the target; the speed is
// capped at maxSpeed, and the result never overshoots the target. A deltaTime
// <= 0 leaves current and velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);

}  // namespace engine::Mathf
