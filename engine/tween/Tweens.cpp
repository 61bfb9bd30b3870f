/*
 * Builds ready-made tweens for transforms and plain values on top of TweenManager. The transform
 * functions look up the manager through the transform's own world, wrap one property in a getter
 * and a setter, and bind the transform as the tween's target. The value functions, and the kill
 * and query functions at the end, go to the manager of the current world. Where no manager is
 * found, the result is an empty handle, 0 or false.
 */
#include "engine/tween/Tweens.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace engine::Tweens {
namespace {

// A transform that belongs to no world falls back to the current one. A world that lacks a manager
// does not fall back: the result is null and callers must check it.
TweenManager* ManagerOf(Transform& transform) {
    World* world = transform.world();
    return world ? TweenManager::Of(*world) : TweenManager::Current();
}

// A tween of one transform property, bound to the transform.
template <typename T, typename Get, typename Set>
Tween TransformTween(Transform& transform, const T& endValue, float duration, Get get, Set set) {
    TweenManager* manager = ManagerOf(transform);
    if (!manager) {
        return Tween();
    }
    // The lambdas keep this bare pointer and use it on later steps, so the tween must not outlive
    // the transform. SetTarget below ties the two together.
    Transform* self = &transform;
    Tween tween =
        manager->To<T>([self, get] { return get(*self); },
                       [self, set](const T& value) { set(*self, value); }, endValue, duration);
    return tween.SetTarget(transform);
}

// Tweens three angles as a Vec3. The getter comes in as a member function pointer, so the world
// and local variants can share this code.
template <typename Set>
Tween EulerTween(Transform& transform, const Vec3& endEuler, float duration, RotateMode mode,
                 Vec3 (Transform::*get)() const, Set set) {
    Tween tween = TransformTween<Vec3>(
        transform, endEuler, duration, [get](Transform& t) { return (t.*get)(); }, set);
    // The angle setting exists only on the typed tween, hence the cast. It gives null for a handle
    // with no tween behind it, and the setting is then skipped.
    if (auto core = std::dynamic_pointer_cast<PropertyTween<Vec3>>(tween.core())) {
        // Set before the tween's first step, so it is in place when the start angles are read.
        // With Fast, going from 350 to 10 degrees turns 20 forward and not 340 back.
        core->SetShortestAngles(mode == RotateMode::Fast);
    }
    return tween;
}

// Takes plain function pointers, so the lambdas passed in must not capture anything. The transform
// reaches them as an argument instead.
Tween TransformPunch(Transform& transform, const Vec3& punch, float duration, int vibrato,
                     float elasticity, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3)) {
    TweenManager* manager = ManagerOf(transform);
    if (!manager) {
        return Tween();
    }
    Transform* self = &transform;
    Tween tween = manager->Punch([self, get] { return get(*self); },
                                 [self, set](const Vec3& value) { set(*self, value); }, punch,
                                 duration, vibrato, elasticity);
    return tween.SetTarget(transform);
}

}  // namespace

Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        return Tween();
    }
    // Has to be checked here: the setter built below is a lambda and never empty, so the check in
    // To would not notice a missing onUpdate.
    if (!onUpdate) {
        Log::Error("Tweens.Float: no update callback");
        return Tween();
    }
    // The value lives in the setter so that the tween needs no outside storage.
    auto value = std::make_shared<float>(from);
    // Both lambdas share one float. The getter supplies `from` when the tween starts, and the
    // setter stores each new value before passing it on. From 0 to 10 with a linear ease, onUpdate
    // gets 5 at half time.
    return manager->To<float>([value] { return *value; },
                              [value, onUpdate = std::move(onUpdate)](const float& v) {
                                  *value = v;
                                  onUpdate(v);
                              },
                              to, duration);
}

Tween Color(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
            const Vec4& endColor, float duration) {
    // Empty functions are turned away by the manager's To, so they need no check here.
    return To<Vec4>(std::move(getter), std::move(setter), endColor, duration);
}

Tween Fade(std::function<float()> getter, std::function<void(float)> setter, float endValue,
           float duration) {
    // An empty setter wrapped in the lambda below would look valid to To and throw
    // std::bad_function_call when first called. Passing nullptr lets To reject it with an error.
    if (!setter) {
        return To<float>(std::move(getter), nullptr, endValue, duration);
    }
    return To<float>(
        std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, endValue,
        duration);
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    TweenManager* manager = TweenManager::Current();
    // Without a manager the callback is dropped and does not run.
    return manager ? manager->DelayedCall(seconds, std::move(callback), ignoreTimeScale) : Tween();
}

// The return type is qualified because this function's own name hides the class inside the
// namespace.
engine::Sequence Sequence() {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->CreateSequence() : engine::Sequence();
}

Tween Move(Transform& transform, const Vec3& endPosition, float duration) {
    // The start position is read when the tween starts, not here, so movement during a delay is
    // taken into account.
    return TransformTween<Vec3>(
        transform, endPosition, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, const Vec3& v) { t.SetPosition(v); });
}

namespace {

Tween MoveAxis(Transform& transform, int axis, float end, float duration, bool local) {
    return TransformTween<float>(
        transform, end, duration,
        [axis, local](Transform& t) { return (local ? t.localPosition() : t.position())[axis]; },
        [axis, local](Transform& t, float v) {
            // Reads the whole position anew on each step and replaces one component, so tweens on
            // different axes can run side by side. With (1, 2, 3), axis 1 and v = 5, the result is
            // (1, 5, 3).
            Vec3 p = local ? t.localPosition() : t.position();
            p[axis] = v;
            local ? t.SetLocalPosition(p) : t.SetPosition(p);
        });
}

}  // namespace

// The world-space variants differ only in the axis index: 0, 1 and 2 for x, y and z.
Tween MoveX(Transform& transform, float endX, float duration) {
    return MoveAxis(transform, 0, endX, duration, false);
}
Tween MoveY(Transform& transform, float endY, float duration) {
    return MoveAxis(transform, 1, endY, duration, false);
}
Tween MoveZ(Transform& transform, float endZ, float duration) {
    return MoveAxis(transform, 2, endZ, duration, false);
}
// Same indices as above, but measured in the parent's space, so a moving parent carries the object
// along during the tween.
Tween LocalMoveX(Transform& transform, float endX, float duration) {
    return MoveAxis(transform, 0, endX, duration, true);
}
Tween LocalMoveY(Transform& transform, float endY, float duration) {
    return MoveAxis(transform, 1, endY, duration, true);
}
Tween LocalMoveZ(Transform& transform, float endZ, float duration) {
    return MoveAxis(transform, 2, endZ, duration, true);
}

Tween LocalMove(Transform& transform, const Vec3& endPosition, float duration) {
    return TransformTween<Vec3>(
        transform, endPosition, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const Vec3& v) { t.SetLocalPosition(v); });
}

Tween Rotate(Transform& transform, const Vec3& endEulerDegrees, float duration, RotateMode mode) {
    // The angles are read and written in world space, while LocalRotate uses the ones relative to
    // the parent.
    return EulerTween(transform, endEulerDegrees, duration, mode, &Transform::eulerAngles,
                      [](Transform& t, const Vec3& v) { t.SetEulerAngles(v); });
}

Tween LocalRotate(Transform& transform, const Vec3& endEulerDegrees, float duration,
                  RotateMode mode) {
    return EulerTween(transform, endEulerDegrees, duration, mode, &Transform::localEulerAngles,
                      [](Transform& t, const Vec3& v) { t.SetLocalEulerAngles(v); });
}

// Tweens the orientation as a whole, so there is no RotateMode. A quaternion does not count turns:
// an end rotation of 360 degrees is the same orientation as 0, and full spins need Rotate with
// FastBeyond360.
Tween RotateQuaternion(Transform& transform, const Quat& endRotation, float duration) {
    return TransformTween<Quat>(
        transform, endRotation, duration, [](Transform& t) { return t.rotation(); },
        [](Transform& t, const Quat& q) { t.SetRotation(q); });
}

Tween LocalRotateQuaternion(Transform& transform, const Quat& endRotation, float duration) {
    return TransformTween<Quat>(
        transform, endRotation, duration, [](Transform& t) { return t.localRotation(); },
        [](Transform& t, const Quat& q) { t.SetLocalRotation(q); });
}

Tween Scale(Transform& transform, const Vec3& endScale, float duration) {
    return TransformTween<Vec3>(
        transform, endScale, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const Vec3& v) { t.SetLocalScale(v); });
}

Tween Scale(Transform& transform, float endScale, float duration) {
    // The same number serves all three axes, so 2 ends at (2, 2, 2) even if the start scale was
    // uneven.
    return Scale(transform, Vec3(endScale), duration);
}

Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato,
                    float elasticity) {
    return TransformPunch(
        transform, punch, duration, vibrato, elasticity,
        [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato,
                 float elasticity) {
    return TransformPunch(
        transform, punch, duration, vibrato, elasticity,
        [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

// The angles go through the punch as a plain Vec3 in degrees, without the shortest-way setting
// that EulerTween applies.
Tween PunchRotation(Transform& transform, const Vec3& punchDegrees, float duration, int vibrato,
                    float elasticity) {
    return TransformPunch(
        transform, punchDegrees, duration, vibrato, elasticity,
        [](Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); });
}

// Searches the current world only. Transform tweens play in their transform's world, so for a
// target in another world call Kill on that world's manager.
int Kill(const Object& target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Kill(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillAll(complete) : 0;
}

// Tweens that loop forever are left playing and are not counted.
int Complete(const Object& target) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->Complete(target) : 0;
}

bool IsTweening(const Object& target) {
    TweenManager* manager = TweenManager::Current();
    // False also when there is no manager, in which case Current has logged an error.
    return manager && manager->IsTweening(target);
}

}  // namespace engine::Tweens
