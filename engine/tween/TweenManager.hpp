#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/tween/PropertyTween.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class World;
class Object;

// Plays a world's tweens: every frame after the routines, each top-level tween advances by
// the frame's scaled delta (or the unscaled one for SetUpdate(true) tweens). Tweens created
// during that step, by a callback, first advance on the next step. A tween created before the
// step of its frame advances in that step already.
class TweenManager final : public FrameSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of `world`, or null (with an error) if it has none.
    static TweenManager* Of(World& world);
    // The manager of World::Current(), or null (with an error).
    static TweenManager* Current();

    void OnAfterRoutines() override;
    // One tween step with explicit deltas (what OnAfterRoutines does with the frame's time).
    void Step(float scaledDelta, float unscaledDelta);

    // A tween from the getter's value (read when the tween starts) to `endValue`.
    template <TweenValue T>
    Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& endValue,
             float duration) {
        if (!getter || !setter) {
            return Reject("To: the getter and the setter are both required");
        }
        return Add(
            std::make_shared<PropertyTween<T>>(std::move(getter), std::move(setter), endValue),
            duration);
    }
    // A punch of a Vec3 value (see PunchTween).
    Tween Punch(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Calls `callback` once `seconds` have passed; on unscaled time by default, like DOTween.
    Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);
    engine::Sequence CreateSequence();
    // Takes a tween built elsewhere; `duration` is checked and stored.
    Tween Add(std::shared_ptr<TweenCore> tween, float duration);

    // Kills the top-level tweens whose target is `target` (or a component of that game
    // object). Returns how many.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    // Completes the top-level tweens of `target`; returns how many.
    int Complete(const Object& target);
    bool IsTweening(const Object& target) const;
    // Top-level tweens alive (sequences count once).
    size_t ActiveCount() const;

    World& world() const { return world_; }

private:
    static Tween Reject(const char* message);
    static bool Matches(const TweenCore& tween, const Object& target);
    void Compact();

    World& world_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool stepping_ = false;
    bool hasDeadTweens_ = false;
};

}  // namespace engine
