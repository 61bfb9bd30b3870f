/*
 * Keeps a world's tweens in one vector and advances the top-level ones each frame. The creating
 * methods check their arguments, append to that vector and hand back a handle. Step then walks it,
 * choosing scaled or unscaled time for each tween. Killed tweens, and tweens that have joined a
 * sequence, keep their slot until Compact runs at the end of a step, so each walk has to skip
 * them.
 */
#include "engine/tween/TweenManager.hpp"

#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/PunchTween.hpp"
#include "engine/tween/SequenceTween.hpp"

namespace engine {
namespace {

// A tween with no value: it waits out its duration and calls back at the end of each loop.
class DelayedCallTween final : public TweenCore {
public:
    explicit DelayedCallTween(std::function<void()> callback) : callback_(std::move(callback)) {
        ease = Ease::Linear;
    }

protected:
    void Apply(double, int) override {}
    // Fire logs an exception from the callback and stops it here, so it does not reach the catch
    // in Step, which would kill the tween.
    void OnLoopEnd() override { Fire(callback_, "DelayedCall"); }

private:
    std::function<void()> callback_;
};

}  // namespace

// Only a reference is kept, so the world must outlive its manager.
TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Of(World& world) {
    TweenManager* manager = world.GetSystem<TweenManager>();
    if (!manager) {
        Log::Error("Tweens: this world has no TweenManager");
    }
    return manager;
}

TweenManager* TweenManager::Current() {
    World* world = World::Current();
    if (!world) {
        Log::Error("Tweens: there is no current world");
        return nullptr;
    }
    return Of(*world);
}

// The message starts with the method name, because the format puts "Tweens." before it: "Add: no
// tween" is logged as "Tweens.Add: no tween".
Tween TweenManager::Reject(const char* message) {
    Log::Error("Tweens.{0}", message);
    return Tween();
}

Tween TweenManager::Add(std::shared_ptr<TweenCore> tween, float duration) {
    if (!tween) {
        return Reject("Add: no tween");
    }
    // A bare sign test would let NaN through, since NaN < 0 is false. Both -1 and infinity end up
    // as 0.
    if (!std::isfinite(duration) || duration < 0.0f) {
        Log::Warning("Tweens: duration {0} is not valid; using 0", duration);
        duration = 0.0f;
    }
    tween->duration = duration;
    tweens_.push_back(tween);
    return Tween(tween);
}

Tween TweenManager::Punch(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                          const Vec3& punch, float duration, int vibrato, float elasticity) {
    if (!getter || !setter) {
        return Reject("Punch: the getter and the setter are both required");
    }
    // Checked here as well as in Add, because the PunchTween constructor takes the duration before
    // Add sees it.
    if (!std::isfinite(duration) || duration < 0.0f) {
        Log::Warning("Tweens.Punch: duration {0} is not valid; using 0", duration);
        duration = 0.0f;
    }
    auto tween = std::make_shared<PunchTween>(std::move(getter), std::move(setter), punch, duration,
                                              vibrato, elasticity);
    return Add(std::move(tween), duration);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback,
                                bool ignoreTimeScale) {
    if (!callback) {
        return Reject("DelayedCall: no callback");
    }
    Tween tween = Add(std::make_shared<DelayedCallTween>(std::move(callback)), seconds);
    // Add rejects only a null tween, so the handle has a tween behind it here.
    tween.SetUpdate(ignoreTimeScale);
    return tween;
}

engine::Sequence TweenManager::CreateSequence() {
    auto sequence = std::make_shared<SequenceTween>();
    // Appended directly, since Add would overwrite the sequence's duration.
    tweens_.push_back(sequence);
    return engine::Sequence(sequence);
}

void TweenManager::OnAfterRoutines() {
    const Time& time = world_.time();
    Step(time.deltaTime(), time.unscaledDeltaTime());
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    if (stepping_) {
        return;  // a callback asked for a step inside the step
    }
    // Turns away nested calls, which would advance tweens twice and could compact the list under
    // this loop.
    stepping_ = true;
    // Tweens added by callbacks land past `count` and wait for the next step.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Points at the tween and not at its slot, because a callback that adds a tween may
        // reallocate the vector.
        TweenCore* tween = tweens_[i].get();
        if (tween->killed || tween->nested()) {
            // Kill and KillAll do not set this flag, so tweens killed between steps are noticed
            // here.
            hasDeadTweens_ = true;
            continue;
        }
        if (tween->paused) {
            continue;
        }
        // A throwing tween costs only itself. If the exception left the loop, stepping_ would stay
        // true and every later step would return at once.
        try {
            tween->Advance(tween->unscaled ? unscaledDelta : scaledDelta);
        } catch (const std::exception& error) {
            Log::Error("Tween failed and was killed: {0}", error.what());
            tween->KillSilently();
        } catch (...) {
            Log::Error("Tween failed and was killed: unknown exception");
            tween->KillSilently();
        }
        // Looks only at the tween just advanced. If tween 5 kills tween 2 in a callback, slot 2
        // may wait until the next step to be noticed.
        hasDeadTweens_ = hasDeadTweens_ || tween->killed;
    }
    stepping_ = false;
    if (hasDeadTweens_) {
        Compact();
    }
}

// Slides the survivors forward in their old order. With [A, dead, B], B moves from slot 2 to slot
// 1 and the resize to 2 cuts off the rest.
void TweenManager::Compact() {
    size_t write = 0;
    for (size_t read = 0; read < tweens_.size(); ++read) {
        TweenCore& tween = *tweens_[read];
        if (tween.killed || tween.nested()) {
            continue;  // a nested tween now lives in its sequence
        }
        if (write != read) {
            tweens_[write] = std::move(tweens_[read]);
        }
        ++write;
    }
    tweens_.resize(write);
    hasDeadTweens_ = false;
}

bool TweenManager::Matches(const TweenCore& tween, const Object& target) {
    const Object* own = tween.target.Get();
    if (!own) {
        return false;
    }
    if (own == &target) {
        return true;
    }
    // A game object also matches tweens bound to its components. The reverse does not hold:
    // passing a component does not find tweens bound to its game object.
    const auto* component = dynamic_cast<const Component*>(own);
    return component && component->gameObject() == &target;
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    // Index loop: on-kill callbacks may add tweens.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // The copy keeps the tween alive while its callbacks run, even if the list changes.
        std::shared_ptr<TweenCore> tween = tweens_[i];
        if (tween->killed || tween->nested() || !Matches(*tween, target)) {
            continue;
        }
        if (complete) {
            tween->CompleteNow();
        }
        // Does not repeat on-kill if CompleteNow has already killed the tween, as KillNow calls it
        // once.
        tween->KillNow();
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    // Fixed before the loop, so tweens added by callbacks are left alone, whereas Kill reads the
    // size anew each time round.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> tween = tweens_[i];
        if (tween->killed || tween->nested()) {
            continue;
        }
        if (complete) {
            tween->CompleteNow();
        }
        tween->KillNow();
        ++killed;
    }
    return killed;
}

int TweenManager::Complete(const Object& target) {
    int completed = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> tween = tweens_[i];
        // Endless tweens have no end to jump to, so they are neither completed nor counted.
        if (tween->killed || tween->nested() || tween->loops < 0 || !Matches(*tween, target)) {
            continue;
        }
        tween->CompleteNow();
        ++completed;
    }
    return completed;
}

bool TweenManager::IsTweening(const Object& target) const {
    for (const auto& tween : tweens_) {
        // A paused tween does not count as tweening, though ActiveCount includes it.
        if (!tween->killed && !tween->nested() && !tween->paused && Matches(*tween, target)) {
            return true;
        }
    }
    return false;
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (const auto& tween : tweens_) {
        count += !tween->killed && !tween->nested() ? 1 : 0;
    }
    return count;
}

}  // namespace engine
