#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenTypes.hpp"

namespace engine {

// The running state behind a Tween handle: timing, easing, loops, callbacks and the playhead.
// Game code holds a Tween (or Sequence) handle; the manager and sequences own these.
//
// The playhead is `elapsed`, seconds since the tween began playing with the delay included.
// Goto moves it anywhere (sequences move their children both ways); the first time it passes
// the delay the tween starts up: it reads its start values and calls on-start.
class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    struct Callbacks {
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onStepComplete;
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };

    // Options. For a speed-based tween `duration` holds the speed until the tween starts.
    // The fields read every step come first, to keep a step within few cache lines.
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1 loops forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool hasTarget = false;

    // State.
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool paused = false;
    int currentLoop = 0;
    std::uint32_t completions = 0;
    double elapsed = 0.0;
    TweenCore* parent = nullptr;  // the sequence that owns this tween
    Ref<Object> target;
    float overshootOrAmplitude = Easing::kDefaultOvershoot;
    float period = 0.0f;
    std::unique_ptr<AnimationCurve> easeCurve;
    std::unique_ptr<Callbacks> callbacks;  // made by the first callback set

    Callbacks& EnsureCallbacks();

    // Seconds from the start of play to the end, delay included (infinite for endless loops).
    double FullDuration() const;
    bool TargetLost() const { return hasTarget && !target.Get(); }
    bool nested() const { return parent != nullptr; }

    // One frame of play for a top-level tween; kills it once complete.
    void Advance(double deltaSeconds);
    void Goto(double newElapsed);
    // Jumps to the end (not for endless loops), then kills a top-level tween.
    void CompleteNow();
    // Marks the tween dead and calls on-kill (once).
    void KillNow();
    // Dead without any callback: its target is gone or a callback threw.
    void KillSilently();

    // Progress of the ease (or curve) at normalised time t.
    float EaseAt(float t) const;

    // Turns a to-tween into a from-tween: the value jumps to `value` now and plays back to the
    // current one. False for tween kinds without a single value.
    virtual bool MakeFrom(bool fromIsRelative) {
        (void)fromIsRelative;
        return false;
    }

protected:
    // Reads the start values; may set `duration` (speed-based tweens).
    virtual void Startup() {}
    // Shows the tween at `position` seconds into its forward timeline, in loop `loop`.
    virtual void Apply(double position, int loop) = 0;
    // A loop was played to its end (before on-step-complete).
    virtual void OnLoopEnd() {}
    virtual void OnKilled() {}

    // Calls one of the callbacks; an exception is logged and goes no further.
    static void Fire(std::function<void()>& callback, const char* name);
    void Fire(std::function<void()> Callbacks::*which, const char* name) {
        if (callbacks) {
            Fire(callbacks.get()->*which, name);
        }
    }

    std::uint32_t version_ = 0;  // bumped by every Goto, so a callback's redirect is noticed

private:
    void Render(int loop, double position);
};

}  // namespace engine
