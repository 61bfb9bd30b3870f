#pragma once

#include <functional>
#include <type_traits>

#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

class Object;
class Transform;

// The entry points of the tween library, named as in DOTween. The generic ones play in
// World::Current(); the transform ones in the transform's world, bound to the transform so
// that they die with its game object. Each returns an empty handle (and logs an error) when
// there is no world or manager to play in. For an explicit world use TweenManager::Of(world).
namespace Tweens {

// A tween of any value through a getter and a setter: floats, Vec2/3/4 (colours) and Quat.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(const T&)>> setter, const T& endValue,
         float duration) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->To<T>(std::move(getter), std::move(setter), endValue, duration)
                   : Tween();
}

// A float from `from` to `to` handed to `onUpdate` every step (DOVirtual.Float).
Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
// An rgba colour.
Tween Color(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
            const Vec4& endColor, float duration);
// An alpha or any other float that fades.
Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float endValue,
           float duration);
// Calls `callback` after `seconds`; on unscaled time unless ignoreTimeScale is false.
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);
// An empty sequence to build.
engine::Sequence Sequence();

// Transform tweens.
Tween Move(Transform& transform, const Vec3& endPosition, float duration);
Tween MoveX(Transform& transform, float endX, float duration);
Tween MoveY(Transform& transform, float endY, float duration);
Tween MoveZ(Transform& transform, float endZ, float duration);
Tween LocalMove(Transform& transform, const Vec3& endPosition, float duration);
Tween LocalMoveX(Transform& transform, float endX, float duration);
Tween LocalMoveY(Transform& transform, float endY, float duration);
Tween LocalMoveZ(Transform& transform, float endZ, float duration);
Tween Rotate(Transform& transform, const Vec3& endEulerDegrees, float duration,
             RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& transform, const Quat& endRotation, float duration);
Tween LocalRotate(Transform& transform, const Vec3& endEulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween LocalRotateQuaternion(Transform& transform, const Quat& endRotation, float duration);
Tween Scale(Transform& transform, const Vec3& endScale, float duration);
Tween Scale(Transform& transform, float endScale, float duration);
// Punches of the local position, local scale and local Euler angles.
Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, const Vec3& punchDegrees, float duration,
                    int vibrato = 10, float elasticity = 1.0f);

// Kills the tweens of `target` (or of a component of that game object) in the current
// world; with complete = true they first jump to their end. Returns how many.
int Kill(const Object& target, bool complete = false);
int KillAll(bool complete = false);
int Complete(const Object& target);
bool IsTweening(const Object& target);

}  // namespace Tweens
}  // namespace engine
