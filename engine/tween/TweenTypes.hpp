#pragma once

#include <concepts>

#include "engine/math/Types.hpp"

namespace engine {

// How a looping tween starts its next loop.
enum class LoopType {
    Restart,      // from the start again
    Yoyo,         // back and forth: every second loop plays backwards
    Incremental,  // each loop continues from where the last one ended
};

// How a rotation tween given in Euler angles gets to its end rotation.
enum class RotateMode {
    Fast,           // the short way round on each axis, never beyond 360 degrees
    FastBeyond360,  // exactly the angles given, so 720 turns twice
};

// The value types a getter/setter tween animates (colours are Vec4 rgba).
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Vec4> || std::same_as<T, Quat>;

}  // namespace engine
