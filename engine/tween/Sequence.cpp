/*
 * Forwards the calls made on a sequence handle to the SequenceTween behind it. Timeline edits go
 * through sequence(), which locks the weak handle and checks the type, and they do nothing when it
 * returns null. The common options run the Tween version and return this object, because Tween's
 * return type would end a chain of sequence calls.
 */
#include "engine/tween/Sequence.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/tween/SequenceTween.hpp"

namespace engine {

// Null for a dead handle, silently, and for a handle to another kind of tween, with a warning. The
// returned pointer keeps the sequence alive for the length of the call.
std::shared_ptr<SequenceTween> Sequence::sequence() const {
    auto core = std::dynamic_pointer_cast<SequenceTween>(this->core());
    if (!core && IsActive()) {
        Log::Warning("Sequence: the handle does not name a sequence");
    }
    return core;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto self = sequence()) {
        // The bool result is dropped because SequenceTween logs its own refusals. A dead tween
        // arrives as null and is refused there.
        self->Append(tween.core());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto self = sequence()) {
        self->Join(tween.core());
    }
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (auto self = sequence()) {
        self->Insert(seconds, tween.core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto self = sequence()) {
        self->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto self = sequence()) {
        self->PrependInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto self = sequence()) {
        self->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (auto self = sequence()) {
        self->InsertCallback(seconds, std::move(callback));
    }
    return *this;
}

// SetDelay and SetLoops are ignored once the sequence has started; the other options here still
// apply then.
Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

// Hides Tween's other SetEase overloads for calls made on a Sequence.
Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaledTime) {
    Tween::SetUpdate(unscaledTime);
    return *this;
}

Sequence& Sequence::SetTarget(Object& target) {
    Tween::SetTarget(target);
    return *this;
}

Sequence& Sequence::OnStart(std::function<void()> callback) {
    Tween::OnStart(std::move(callback));
    return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
    Tween::OnUpdate(std::move(callback));
    return *this;
}

Sequence& Sequence::OnStepComplete(std::function<void()> callback) {
    Tween::OnStepComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::OnKill(std::function<void()> callback) {
    Tween::OnKill(std::move(callback));
    return *this;
}

}  // namespace engine
