/*
 * Plays a list of timed items by moving a playhead over them. The editing methods check the
 * request, then store an item or shift the timeline and update `duration`; they work only until
 * the base class starts the sequence and Startup sorts the list. After that, Apply compares the
 * new playhead with `lastPosition_`, moves the tweens in between with Goto and fires the callbacks
 * passed. Those calls can kill or move this very sequence, so the loops test `killed` and
 * `version_` after them and stop on a change.
 */
#include "engine/tween/SequenceTween.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine {

bool SequenceTween::Editable(const char* operation) const {
    if (killed) {
        Log::Warning("Sequence.{0}: the sequence is no longer active", operation);
        return false;
    }
    // `started` is set when the delay has run out, so a sequence still waiting can be edited.
    // Later additions would miss the sort in Startup.
    if (started) {
        Log::Warning("Sequence.{0}: a sequence cannot change once it has started", operation);
        return false;
    }
    return true;
}

bool SequenceTween::Accepts(const std::shared_ptr<TweenCore>& tween) const {
    if (!tween || tween->killed) {
        Log::Warning("Sequence: cannot add a tween that is no longer active");
        return false;
    }
    if (tween->nested()) {
        Log::Warning("Sequence: the tween already belongs to a sequence");
        return false;
    }
    if (tween->started || tween->elapsed > 0.0) {
        Log::Warning("Sequence: cannot add a tween that has already started playing");
        return false;
    }
    // Walks up through the parents as well: if A holds B, adding A to B would make them own each
    // other and Goto recurse without end.
    for (const TweenCore* node = this; node; node = node->parent) {
        if (node == tween.get()) {
            Log::Warning("Sequence: cannot add a sequence to itself");
            return false;
        }
    }
    return true;
}

void SequenceTween::Extend(double end) {
    if (end > duration) {
        duration = static_cast<float>(end);
    }
}

void SequenceTween::Place(double at, std::shared_ptr<TweenCore> tween) {
    // An endless tween has an infinite span, which would leave the sequence without an end.
    if (tween->loops < 0) {
        Log::Warning("Sequence: endless loops are not allowed inside a sequence; playing once");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        Log::Warning(
            "Sequence: speed-based tweens are not supported inside a sequence; "
            "using the speed as the duration");
        tween->speedBased = false;
    }
    tween->parent = this;
    Item item;
    item.at = at;
    // The span is fixed here from the tween's delay, duration and loops, so changing those
    // afterwards does not move the timeline.
    item.span = tween->FullDuration();
    item.tween = std::move(tween);
    lastInsertAt_ = at;
    Extend(at + item.span);
    items_.push_back(std::move(item));
}

bool SequenceTween::Append(std::shared_ptr<TweenCore> tween) {
    if (!Editable("Append") || !Accepts(tween)) {
        return false;
    }
    Place(duration, std::move(tween));
    return true;
}

bool SequenceTween::Join(std::shared_ptr<TweenCore> tween) {
    if (!Editable("Join") || !Accepts(tween)) {
        return false;
    }
    Place(lastInsertAt_, std::move(tween));
    return true;
}

bool SequenceTween::Insert(double at, std::shared_ptr<TweenCore> tween) {
    if (!Editable("Insert") || !Accepts(tween)) {
        return false;
    }
    // Written this way round so that NaN also ends up at 0.
    if (!(at >= 0.0)) {
        Log::Warning("Sequence.Insert: time {0} is negative; inserting at 0", at);
        at = 0.0;
    }
    Place(at, std::move(tween));
    return true;
}

bool SequenceTween::AppendInterval(double seconds) {
    if (!Editable("AppendInterval")) {
        return false;
    }
    if (!(seconds >= 0.0)) {
        Log::Warning("Sequence.AppendInterval: interval {0} is negative; ignored", seconds);
        return false;
    }
    // A 0.5 s tween and then a 0.25 s interval leave this at 0.5 and `duration` at 0.75, so Join
    // lands at 0.5 and Append at 0.75.
    lastInsertAt_ = duration;
    Extend(duration + seconds);
    return true;
}

bool SequenceTween::PrependInterval(double seconds) {
    if (!Editable("PrependInterval")) {
        return false;
    }
    if (!(seconds >= 0.0)) {
        Log::Warning("Sequence.PrependInterval: interval {0} is negative; ignored", seconds);
        return false;
    }
    for (Item& item : items_) {
        item.at += seconds;
    }
    lastInsertAt_ += seconds;
    duration = static_cast<float>(duration + seconds);
    return true;
}

bool SequenceTween::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration, std::move(callback));
}

bool SequenceTween::InsertCallback(double at, std::function<void()> callback) {
    if (!Editable("InsertCallback")) {
        return false;
    }
    if (!callback) {
        Log::Warning("Sequence.InsertCallback: empty callback ignored");
        return false;
    }
    if (!(at >= 0.0)) {
        Log::Warning("Sequence.InsertCallback: time {0} is negative; inserting at 0", at);
        at = 0.0;
    }
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    lastInsertAt_ = at;
    Extend(at);
    items_.push_back(std::move(item));
    return true;
}

void SequenceTween::Startup() {
    // Play items in time order; items placed at the same time keep their insertion order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.at < b.at; });
}

// Runs from last to first so that, where items drive the same value, the earliest one writes last
// and its start value remains. A rewound tween stays `started`, so it keeps the start values it
// first read.
void SequenceTween::Rewind() {
    const std::uint32_t version = version_;
    for (size_t i = items_.size(); i-- > 0;) {
        TweenCore* tween = items_[i].tween.get();
        if (tween && tween->started && !tween->killed) {
            tween->Goto(0.0);
            if (killed || version_ != version) {
                return;
            }
        }
    }
}

void SequenceTween::Apply(double position, int loop) {
    const std::uint32_t version = version_;
    auto redirected = [&] { return killed || version_ != version; };

    bool includeStart = false;
    if (loop != lastLoop_) {
        const bool restart = lastLoop_ >= 0 && loopType != LoopType::Yoyo;
        lastLoop_ = loop;
        if (restart) {
            Rewind();
            if (redirected()) {
                return;
            }
        }
        if (restart || loop == 0) {
            lastPosition_ = 0.0;
            includeStart = true;
        }
    }
    double to = position;
    if ((ease != Ease::Linear || easeCurve) && duration > 0.0f) {
        // Some eases overshoot; the clamp keeps the playhead on the timeline.
        to = std::clamp(EaseAt(static_cast<float>(position / duration)) * duration, 0.0f, duration);
    }
    const double from = lastPosition_;
    lastPosition_ = to;

    if (to >= from) {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.tween) {
                TweenCore& tween = *item.tween;
                if (tween.killed || item.at > to || item.at + item.span < from) {
                    continue;
                }
                // The clamp lets a long step finish a tween: placed at 0.2 with a span of 0.3, a
                // move from 0.4 to 0.6 gives Goto(0.3), its end.
                tween.Goto(std::clamp(to - item.at, 0.0, item.span));
            } else {
                // Fires after `from` and up to and including `to`: a callback at 0.5 fires on the
                // step from 0.4 to 0.5 and not again on the one from 0.5 to 0.6. `from` itself
                // counts only when a pass begins.
                const bool reached = item.at > from || (includeStart && item.at >= from);
                if (!reached || item.at > to) {
                    continue;
                }
                Fire(item.callback, "Sequence callback");
            }
            if (redirected()) {
                return;
            }
        }
        return;
    }
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.tween) {
            TweenCore& tween = *item.tween;
            // A tween that never started has nothing to undo.
            if (tween.killed || !tween.started || item.at > from || item.at + item.span < to) {
                continue;
            }
            tween.Goto(std::clamp(to - item.at, 0.0, item.span));
        } else {
            // The mirror image, from `to` inclusive up to but not including `from`: a callback at
            // the very end fires on the way out and not again when Yoyo turns back.
            if (item.at < to || item.at >= from) {
                continue;
            }
            Fire(item.callback, "Sequence callback");
        }
        if (redirected()) {
            return;
        }
    }
}

// The tweens die with the sequence, without their own OnKill callbacks.
void SequenceTween::OnKilled() {
    for (Item& item : items_) {
        if (item.tween) {
            item.tween->KillSilently();
        }
    }
}

}  // namespace engine
