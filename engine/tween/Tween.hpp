#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenTypes.hpp"

namespace engine {

class Object;
class TweenCore;

// What a routine awaits on a tween: `co_await tween.WaitForCompletion();`. Ends once the
// tween completes or dies (WaitForCompletion), or only once it dies (WaitForKill).
class TweenWait {
public:
    // Tested again after the frame's tween step, so the routine resumes on the frame the
    // tween completes.
    static constexpr bool kResumeAfterTweens = true;

    bool KeepWaiting() const;

private:
    friend class Tween;
    TweenWait(std::weak_ptr<TweenCore> core, bool untilKilled);

    std::weak_ptr<TweenCore> core_;
    std::uint32_t completionsAtStart_ = 0;
    bool untilKilled_ = false;
};

// A handle to a running tween. It never owns the tween and stays safe to use after the tween
// has died: every call on a dead tween does nothing and every query answers "not active".
// Options are meant to be set right after creation, before the tween's first step:
//   Tweens::Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete(done);
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Back: how far it overshoots. Elastic: the amplitude and the period (0 = default).
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    // The curve over [0, its last key's time] maps progress; its values are the eased progress.
    Tween& SetEase(const AnimationCurve& curve);
    // loops: -1 plays forever. Ignored once the tween has started.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Plays from the given value to the current one: the value jumps there now.
    Tween& From(bool relative = false);
    // The duration given is a speed in units (or degrees) per second; the real duration comes
    // from the distance when the tween starts. Not inside sequences.
    Tween& SetSpeedBased(bool speedBased = true);
    // True: play on unscaled time, so the tween runs while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // The tween dies silently when `target` is destroyed; Tweens::Kill(target) finds it.
    Tween& SetTarget(Object& target);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // With complete = true the tween first jumps to its end and calls on-complete.
    void Kill(bool complete = false);
    // Jumps to the end, calls on-complete and dies. Does nothing for endless loops.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();

    // Alive: created and neither completed nor killed (a nested tween lives with its sequence).
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played after the delay, over every loop or within the current one.
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    // Seconds of one loop or of every loop (infinite for endless loops), without the delay.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;
    int Loops() const;

    TweenWait WaitForCompletion() const;
    TweenWait WaitForKill() const;

    // The running tween, or null once it has died. For the tween library itself.
    std::shared_ptr<TweenCore> core() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return !a.core_.owner_before(b.core_) && !b.core_.owner_before(a.core_);
    }

private:
    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
