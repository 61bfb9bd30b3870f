#pragma once

#include <functional>

#include "engine/tween/Tween.hpp"

namespace engine {

class SequenceTween;

// A handle to a sequence: tweens and callbacks laid out on one timeline, played as one tween.
// Build it right after creating it; it starts playing on the next tween step and cannot be
// changed after that. Added tweens belong to the sequence and are no longer stepped (or
// controlled) on their own. Options of the added tweens must be set before adding them.
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::Move(t, a, 0.3f)).Join(Tweens::Scale(t, 2.0f, 0.3f)).AppendInterval(0.1f);
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start time of the last tween, interval or callback added.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the timeline.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    // The common options again, so that chains keep the Sequence type.
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetEase(Ease ease);
    Sequence& SetUpdate(bool unscaledTime);
    Sequence& SetTarget(Object& target);
    Sequence& OnStart(std::function<void()> callback);
    Sequence& OnUpdate(std::function<void()> callback);
    Sequence& OnStepComplete(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& OnKill(std::function<void()> callback);

private:
    std::shared_ptr<SequenceTween> sequence() const;
};

}  // namespace engine
