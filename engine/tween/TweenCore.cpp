/*
 * Moves a tween to a point in time and raises the events passed on the way. Advance adds the
 * frame's delta, CompleteNow asks for infinity and a sequence names the time itself; all three end
 * in Goto, which turns time into a loop and a position and hands them through Render to the
 * subclass's Apply. Callbacks run in the middle of this and may kill or move the same tween, so
 * Goto gives up as soon as `killed` or `version_` shows it.
 */
#include "engine/tween/TweenCore.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Frame deltas summed in float over many frames (30 x 1/60) must still land on their frame.
constexpr double kTimeSlack = 1e-6;
// Loop ends played out one by one within a single step, at most.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

double TweenCore::FullDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

TweenCore::Callbacks& TweenCore::EnsureCallbacks() {
    if (!callbacks) {
        callbacks = std::make_unique<Callbacks>();
    }
    return *callbacks;
}

float TweenCore::EaseAt(float t) const {
    if (easeCurve) {
        const auto& keys = easeCurve->Keys();
        const float span = keys.empty() ? 1.0f : keys.back().time;
        return easeCurve->Evaluate(span > 0.0f ? t * span : t);
    }
    return Easing::Evaluate(ease, t, overshootOrAmplitude, period);
}

void TweenCore::Fire(std::function<void()>& callback, const char* name) {
    if (!callback) {
        return;
    }
    // Run a moved-out copy so the callback may replace itself (or be cleared) while it runs.
    std::function<void()> running = std::move(callback);
    callback = nullptr;
    try {
        running();
    } catch (const std::exception& error) {
        Log::Error("Tween {0} callback failed: {1}", name, error.what());
    } catch (...) {
        Log::Error("Tween {0} callback failed: unknown exception", name);
    }
    // Restored for the next time, unless the callback installed another one. While it ran the slot
    // was empty, so the same event raised from inside calls nothing.
    if (!callback) {
        callback = std::move(running);
    }
}

void TweenCore::Render(int loop, double position) {
    const bool backwards = loopType == LoopType::Yoyo && (loop % 2) == 1;
    // On loop 1 of a Yoyo tween lasting 2 s, position 0.5 is shown as 1.5.
    Apply(backwards ? duration - position : position, loop);
}

void TweenCore::Advance(double deltaSeconds) {
    if (paused || killed) {
        return;
    }
    Goto(elapsed + deltaSeconds);
    // A nested tween stays alive after its end because its sequence may play it again or
    // backwards.
    if (complete && !killed && !nested()) {
        KillNow();
    }
}

void TweenCore::Goto(double newElapsed) {
    if (killed) {
        return;
    }
    if (TargetLost()) {
        KillSilently();
        return;
    }
    const std::uint32_t version = ++version_;
    auto redirected = [&] { return killed || version_ != version; };

    elapsed = newElapsed > 0.0 ? newElapsed : 0.0;
    if (elapsed + kTimeSlack < delay) {
        if (started) {
            // Rewound into the delay (a sequence playing backwards): show the start.
            complete = false;
            currentLoop = 0;
            Render(0, 0.0);
        }
        return;
    }
    if (!started) {
        // Set before Startup and OnStart, so a Goto made from inside them does not start the tween
        // twice.
        started = true;
        Startup();
        if (redirected()) {
            return;
        }
        Fire(&Callbacks::onStart, "OnStart");
        if (redirected()) {
            return;
        }
    }

    const double played = elapsed - delay;
    int loop = 0;
    double position = 0.0;
    bool done = false;
    // Finished at once, even with endless loops; this also keeps a zero duration out of the
    // division below.
    if (duration <= 0.0f) {
        done = true;
        loop = loops > 0 ? loops - 1 : 0;
    } else if (loops >= 0 && played + kTimeSlack >= static_cast<double>(duration) * loops) {
        done = true;
        loop = loops > 0 ? loops - 1 : 0;
        position = duration;
    } else {
        // Duration 2 and 5 s played give loop 2 at position 1. The slack can enter the next loop a
        // moment early, leaving a tiny negative position that the clamp makes 0.
        loop = static_cast<int>(std::floor((played + kTimeSlack) / duration));
        position = std::clamp(played - static_cast<double>(loop) * duration, 0.0,
                              static_cast<double>(duration));
    }
    if (done) {
        // Replaces an overrun, or the infinity from CompleteNow, by the real end.
        elapsed = duration <= 0.0f ? static_cast<double>(delay) : FullDuration();
        if (complete) {
            return;  // already shown at its end
        }
    }

    if (loop < currentLoop) {
        currentLoop = loop;  // moved backwards across loops
    }
    if (loop - currentLoop > kMaxLoopsPerStep) {
        currentLoop = loop - kMaxLoopsPerStep;  // a tiny loop and a long frame
    }
    // Shows a finished loop at its end before the next begins; a sequence needs this to play the
    // items left in that loop. The final loop is completed further down.
    while (currentLoop < loop) {
        Render(currentLoop, duration);
        if (redirected()) {
            return;
        }
        ++currentLoop;
        OnLoopEnd();
        Fire(&Callbacks::onStepComplete, "OnStepComplete");
        if (redirected()) {
            return;
        }
    }
    complete = false;
    Render(loop, position);
    if (redirected()) {
        return;
    }
    Fire(&Callbacks::onUpdate, "OnUpdate");
    if (redirected() || !done) {
        return;
    }
    complete = true;
    ++completions;
    OnLoopEnd();
    Fire(&Callbacks::onStepComplete, "OnStepComplete");
    if (redirected()) {
        return;
    }
    Fire(&Callbacks::onComplete, "OnComplete");
}

void TweenCore::CompleteNow() {
    if (killed || loops < 0) {
        return;
    }
    Goto(std::numeric_limits<double>::infinity());
    if (complete && !killed && !nested()) {
        KillNow();
    }
}

void TweenCore::KillNow() {
    if (killed) {
        return;
    }
    // Set first, so a Kill made from OnKill does nothing.
    killed = true;
    OnKilled();
    Fire(&Callbacks::onKill, "OnKill");
}

void TweenCore::KillSilently() {
    if (killed) {
        return;
    }
    killed = true;
    OnKilled();
}

}  // namespace engine
