/*
 * Applies the calls made on a handle to the TweenCore it points to, which it holds only weakly.
 * Calls that change the tween take core(), so a killed tween ignores them. Options that shape the
 * timing or the values pass Configurable and close at the start; ease, time source, target and
 * callbacks do not, and can change mid-play. Kill, Complete and pausing pass Controllable, which
 * turns away nested tweens. Queries such as Elapsed lock the weak pointer directly, so they can
 * still read a killed tween while something keeps it in memory.
 */
#include "engine/tween/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/tween/TweenCore.hpp"

namespace engine {
namespace {

// The options of a tween that has started, or of one owned by a sequence, are fixed.
bool Configurable(const TweenCore* core, const char* option) {
    if (!core) {
        return false;
    }
    // Set only when the delay has run out, so a tween still waiting accepts options.
    if (core->started) {
        Log::Warning("Tween.{0}: ignored, the tween has already started", option);
        return false;
    }
    return true;
}

// Nested tweens are driven by their sequence alone.
bool Controllable(const TweenCore* core, const char* operation) {
    if (!core) {
        return false;
    }
    if (core->nested()) {
        Log::Warning("Tween.{0}: ignored, the tween belongs to a sequence; control the sequence",
                     operation);
        return false;
    }
    return true;
}

}  // namespace

TweenWait::TweenWait(std::weak_ptr<TweenCore> core, bool untilKilled)
    : core_(std::move(core)), untilKilled_(untilKilled) {
    if (auto alive = core_.lock()) {
        // Remembered because `complete` alone can miss an end: a sequence may finish a nested
        // tween and rewind it between two tests, which clears `complete` but not the counter.
        completionsAtStart_ = alive->completions;
    }
}

bool TweenWait::KeepWaiting() const {
    auto core = core_.lock();
    if (!core || core->killed) {
        return false;
    }
    if (untilKilled_) {
        return true;
    }
    return !core->complete && core->completions == completionsAtStart_;
}

std::shared_ptr<TweenCore> Tween::core() const {
    auto core = core_.lock();
    // A killed core stays in memory while someone still holds it, so the flag is tested too.
    return core && !core->killed ? core : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
    auto core = this->core();
    if (Configurable(core.get(), "SetDelay")) {
        // Negative, infinite and NaN delays become 0.
        core->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = this->core()) {
        core->ease = ease;
        // EaseAt prefers the curve, so a leftover one would hide this ease.
        core->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto core = this->core()) {
        core->ease = ease;
        core->overshootOrAmplitude = overshootOrAmplitude;
        core->period = period;
        core->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (auto core = this->core()) {
        // A copy, so the caller's curve need not outlive the tween.
        core->easeCurve = std::make_unique<AnimationCurve>(curve);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    auto core = this->core();
    if (Configurable(core.get(), "SetLoops")) {
        if (loops == 0 || loops < -1) {
            Log::Warning("Tween.SetLoops: {0} loops is not valid; playing once", loops);
            loops = 1;
        }
        core->loops = loops;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    auto core = this->core();
    if (Configurable(core.get(), "SetRelative")) {
        core->relative = relative;
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    auto core = this->core();
    if (Configurable(core.get(), "From") && !core->MakeFrom(relative)) {
        Log::Warning("Tween.From: this kind of tween cannot play from a value");
    }
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    auto core = this->core();
    if (Configurable(core.get(), "SetSpeedBased")) {
        core->speedBased = speedBased;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto core = this->core()) {
        core->unscaled = unscaledTime;
    }
    return *this;
}

Tween& Tween::SetTarget(Object& target) {
    if (auto core = this->core()) {
        core->target = Ref<Object>(&target);
        core->hasTarget = true;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto core = this->core()) {
        // One slot per event: a second OnStart replaces the first, and the other callback setters
        // work alike.
        core->EnsureCallbacks().onStart = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto core = this->core()) {
        core->EnsureCallbacks().onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (auto core = this->core()) {
        core->EnsureCallbacks().onStepComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = this->core()) {
        core->EnsureCallbacks().onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto core = this->core()) {
        core->EnsureCallbacks().onKill = std::move(callback);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    auto core = this->core();
    if (!Controllable(core.get(), "Kill")) {
        return;
    }
    if (complete) {
        // CompleteNow already kills a tween that reached its end, and KillNow then does nothing.
        // With endless loops CompleteNow returns at once, so only KillNow has an effect.
        core->CompleteNow();
    }
    core->KillNow();
}

void Tween::Complete() {
    auto core = this->core();
    if (Controllable(core.get(), "Complete")) {
        core->CompleteNow();
    }
}

void Tween::Pause() {
    auto core = this->core();
    if (Controllable(core.get(), "Pause")) {
        // Advance skips a paused tween, but CompleteNow does not look at the flag, so Complete
        // still works.
        core->paused = true;
    }
}

void Tween::Play() {
    auto core = this->core();
    if (Controllable(core.get(), "Play")) {
        core->paused = false;
    }
}

void Tween::TogglePause() {
    auto core = this->core();
    if (Controllable(core.get(), "TogglePause")) {
        core->paused = !core->paused;
    }
}

bool Tween::IsActive() const {
    return core() != nullptr;
}

// True during the delay as well.
bool Tween::IsPlaying() const {
    auto core = this->core();
    return core && !core->paused && !core->complete;
}

// Locks `core_` directly because a tween outside a sequence is killed as soon as it completes, and
// core() would then be null.
bool Tween::IsComplete() const {
    auto core = core_.lock();
    return core && core->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    auto core = core_.lock();
    if (!core) {
        return 0.0f;
    }
    const double played = std::max(0.0, core->elapsed - core->delay);
    if (includeLoops) {
        return static_cast<float>(played);
    }
    if (core->complete) {
        return core->duration;
    }
    // With a delay of 0.5, a duration of 2 and `elapsed` at 5.5, 5 s were played and `currentLoop`
    // is 2, which leaves 1 s.
    return static_cast<float>(played - static_cast<double>(core->duration) * core->currentLoop);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const float total = Duration(includeLoops);
    // No fraction exists for a zero or infinite total, so the answer is just finished or not.
    if (!(total > 0.0f) || std::isinf(total)) {
        return IsComplete() ? 1.0f : 0.0f;
    }
    return std::clamp(Elapsed(includeLoops) / total, 0.0f, 1.0f);
}

float Tween::Duration(bool includeLoops) const {
    auto core = core_.lock();
    if (!core) {
        return 0.0f;
    }
    if (!includeLoops) {
        return core->duration;
    }
    if (core->loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return core->duration * static_cast<float>(core->loops);
}

int Tween::CompletedLoops() const {
    auto core = core_.lock();
    if (!core) {
        return 0;
    }
    // `currentLoop` stops at the index of the last loop: with 3 loops it is 2 on completion, where
    // the answer is 3.
    return core->complete ? core->loops : core->currentLoop;
}

float Tween::Delay() const {
    auto core = core_.lock();
    return core ? core->delay : 0.0f;
}

int Tween::Loops() const {
    auto core = core_.lock();
    return core ? core->loops : 0;
}

// Hands over the weak pointer; for a tween already dead the wait ends at its first test.
TweenWait Tween::WaitForCompletion() const {
    return TweenWait(core_, false);
}

TweenWait Tween::WaitForKill() const {
    return TweenWait(core_, true);
}

}  // namespace engine
