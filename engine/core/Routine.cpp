/*
 * Runs coroutines frame by frame. A co_await goes through await_transform, which only records in
 * the promise what to wait for; Advance then finds the innermost nested routine, asks Ready about
 * its wait and resumes it, looping until a wait holds it back. Nested routines form a chain of
 * parent and child handles that the scheduler owns through its root. Waits take their starting
 * frame and time from g_clock, so the clock must be current before a routine runs. Release only
 * marks an entry as finished; the end of a step erases it.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// One clock for the whole process: a promise holds no pointer to its scheduler, so waits read
// their starting point here.
RoutineScheduler::Clock g_clock{0, 0.0, 0.0};

// Waits compare against times a little early so that a float delta summed over frames
// (30 x 1/60) does not miss its frame by rounding.
constexpr double kTimeSlack = 1e-6;

// A parent's frame does not own its nested routine, since await_transform took the handle out of
// the Routine object, so each link is destroyed explicitly. Inner frames go first because they may
// refer to locals of the outer ones.
void DestroyChain(Routine::Handle root) {
    // Destroy from the innermost nested routine outwards.
    std::vector<Routine::Handle> chain;
    for (Routine::Handle h = root; h; h = h.promise().child) {
        chain.push_back(h);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        it->destroy();
    }
}

}  // namespace

void RoutineScheduler::SetClock(const Clock& clock) {
    g_clock = clock;
}
const RoutineScheduler::Clock& RoutineScheduler::CurrentClock() {
    return g_clock;
}

// Replaces the whole wait, so no target, predicate or afterTweens flag survives from the previous
// one. Callers must fill in their own fields after this call.
void Routine::promise_type::Begin(RoutineWait::Kind kind) {
    wait = RoutineWait{};
    wait.kind = kind;
    wait.frame = g_clock.frame;
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Wait::NextFrame) {
    Begin(RoutineWait::Kind::NextFrame);
    return {};
}

// The deadline is fixed here: awaiting 0.5 seconds at time 2.0 stores a target of 2.5, however
// long the frames in between turn out to be.
Routine::promise_type::Suspend Routine::promise_type::await_transform(const Wait::Seconds& w) {
    Begin(RoutineWait::Kind::Seconds);
    wait.target = g_clock.time + w.seconds;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(
    const Wait::SecondsRealtime& w) {
    Begin(RoutineWait::Kind::SecondsRealtime);
    wait.target = g_clock.unscaledTime + w.seconds;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(const Wait::Until& w) {
    Begin(RoutineWait::Kind::Predicate);
    // Only the address is kept. The awaited object lives until the co_await expression ends, which
    // is after the routine has resumed.
    wait.predicate = &w.predicate;
    wait.predicateValue = true;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(const Wait::While& w) {
    Begin(RoutineWait::Kind::Predicate);
    wait.predicate = &w.predicate;
    wait.predicateValue = false;
    return {};
}

// Takes over the nested frame and links it in as the new leaf, which Advance starts in the same
// pass. An empty Routine has nothing to run, so the parent is marked to resume at once instead of
// waiting for a child that never ends.
Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine&& nested) {
    Begin(RoutineWait::Kind::Child);
    child = nested.Release();
    if (child) {
        child.promise().parent = Handle::from_promise(*this);
        child.promise().wait.kind = RoutineWait::Kind::Start;
    } else {
        wait.kind = RoutineWait::Kind::Resume;
    }
    return {};
}

void Routine::promise_type::SetCustom(void* object, bool (*keepWaiting)(void*)) {
    Begin(RoutineWait::Kind::Custom);
    wait.custom = object;
    wait.keepWaiting = keepWaiting;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Destroys only a frame that was never handed over; Release() leaves handle_ empty. As a routine
// starts suspended, dropping it here means its body never ran.
Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// The lock fails once the entry has been erased; the flags cover the time before that, when it has
// ended or was stopped from inside its own resume.
bool RoutineHandle::IsRunning() const {
    auto entry = entry_.lock();
    return entry && !entry->finished && !entry->cancelled;
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

// Runs the routine up to its first real wait before returning, so the handle may name a routine
// that has already ended. The entry is queued before it runs, which places any routine it starts
// behind it. An empty routine gives an empty handle.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto entry = std::make_shared<RoutineEntry>();
    entry->root = handle;
    entry->owner = owner;
    handle.promise().wait.kind = RoutineWait::Kind::Start;
    entries_.push_back(entry);
    if (owner) {
        owner->routines_.push_back(entry.get());
    }
    RoutineHandle result{entry};
    Advance(*entry);
    return result;
}

// Empties the caller's handle in every case. A coroutine may be destroyed only while suspended, so
// one that stops itself is just flagged, and Advance releases it at its next suspension.
void RoutineScheduler::Stop(RoutineHandle& handle) {
    if (auto entry = handle.entry_.lock()) {
        if (entry->running) {
            entry->cancelled = true;  // released when its resume returns
        } else if (!entry->finished) {
            entry->cancelled = true;
            Release(*entry);
        }
    }
    handle = {};
}

void RoutineScheduler::StopAllOwnedBy(Component& owner) {
    // Release() edits owner.routines_, so work on a copy.
    std::vector<RoutineEntry*> owned = owner.routines_;
    for (RoutineEntry* entry : owned) {
        entry->cancelled = true;
        if (!entry->running) {
            Release(*entry);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (auto& entry : entries_) {
        if (entry && !entry->finished) {
            entry->cancelled = true;
            if (!entry->running) {
                Release(*entry);
            }
        }
    }
}

bool RoutineScheduler::Ready(const RoutineWait& wait, bool afterTweens) const {
    using Kind = RoutineWait::Kind;
    if (afterTweens) {
        // Only the waits that asked for it, and only their own test (no frame rule: a tween
        // may complete in the very frame it was awaited).
        return wait.kind == Kind::Custom && wait.afterTweens && !wait.keepWaiting(wait.custom);
    }
    switch (wait.kind) {
        case Kind::Start:
        case Kind::Resume:
            return true;
        case Kind::None:
        case Kind::Child:
            return false;
        default:
            break;
    }
    // A wait begun on frame 10 is first tested on frame 11, even with a zero duration. This also
    // ends the loop in Advance, which would otherwise spin on a wait that is already satisfied.
    if (g_clock.frame <= wait.frame) {
        return false;
    }
    switch (wait.kind) {
        case Kind::NextFrame:
            return true;
        case Kind::Seconds:
            return g_clock.time + kTimeSlack >= wait.target;
        case Kind::SecondsRealtime:
            return g_clock.unscaledTime + kTimeSlack >= wait.target;
        case Kind::Predicate:
            return (*wait.predicate)() == wait.predicateValue;
        case Kind::Custom:
            return !wait.keepWaiting(wait.custom);
        default:
            return false;
    }
}

// One call may resume several times: into a new nested routine, or back into a parent whose child
// has finished. The leaf is looked up anew on each pass because a resume can lengthen the chain.
void RoutineScheduler::Advance(RoutineEntry& entry, bool afterTweens) {
    entry.running = true;
    bool first = true;
    while (!entry.cancelled) {
        Routine::Handle leaf = entry.root;
        while (leaf.promise().child) {
            leaf = leaf.promise().child;
        }
        bool ready = false;
        try {
            // After tweens only the first test is the special one; whatever the routine waits
            // for next follows the usual rules.
            ready = Ready(leaf.promise().wait, afterTweens && first);
            first = false;
        } catch (...) {
            // An exception from a predicate or KeepWaiting is stored as if the routine body had
            // thrown it, so both end in the same error path below.
            leaf.promise().exception = std::current_exception();
        }
        if (!leaf.promise().exception) {
            if (!ready) {
                break;
            }
            leaf.promise().wait.kind = RoutineWait::Kind::None;
            leaf.resume();
        }
        // A failure ends the entire chain, whichever level threw. The error is not rethrown into
        // the parent, so a try block around a nested co_await does not catch it.
        if (std::exception_ptr error = leaf.promise().exception) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Routine of {0} failed: {1}",
                       entry.owner ? entry.owner->TypeName() : std::string_view("(no owner)"),
                       what);
            entry.cancelled = true;
            break;
        }
        if (!leaf.done()) {
            continue;  // a fresh nested routine starts at once; other waits stop the loop
        }
        if (leaf == entry.root) {
            entry.finished = true;
            break;
        }
        // Unlink the child before destroying it, so the chain never holds a dead handle. Resume
        // has no frame rule, so the parent continues in this same call.
        Routine::Handle parent = leaf.promise().parent;
        parent.promise().child = {};
        leaf.destroy();
        parent.promise().wait.kind = RoutineWait::Kind::Resume;
    }
    entry.running = false;
    // Only now has every resume returned, so the frames can be destroyed.
    if (entry.cancelled || entry.finished) {
        Release(entry);
    }
}

// Can be called again on the same entry: the root is taken out before its frames are destroyed, so
// code run by their destructors finds nothing left to destroy. The entry itself stays in entries_,
// which keeps indices valid for a step in progress.
void RoutineScheduler::Release(RoutineEntry& entry) {
    if (entry.root) {
        Routine::Handle root = std::exchange(entry.root, {});
        DestroyChain(root);
    }
    entry.finished = true;
    if (entry.owner) {
        auto& owned = entry.owner->routines_;
        owned.erase(std::remove(owned.begin(), owned.end(), &entry), owned.end());
        entry.owner = nullptr;
    }
    hasFinished_ = true;
}

void RoutineScheduler::Step(const Clock& clock) {
    g_clock = clock;
    // Routines started during the loop land beyond this count; Start has already run them to their
    // first wait. Indexing, unlike iterators, survives the growth of entries_.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineEntry> entry = entries_[i];  // keeps it alive while it runs
        if (!entry->finished) {
            Advance(*entry);
        }
    }
    if (hasFinished_) {
        std::erase_if(entries_, [](const auto& entry) { return entry->finished; });
        hasFinished_ = false;
    }
}

// The frame number has not moved since Step, so a routine resumed here stops at its next timed or
// frame wait until a later frame.
void RoutineScheduler::StepAfterTweens() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineEntry> entry = entries_[i];
        if (entry->finished || !entry->root) {
            continue;
        }
        Routine::Handle leaf = entry->root;
        while (leaf.promise().child) {
            leaf = leaf.promise().child;
        }
        const RoutineWait& wait = leaf.promise().wait;
        if (wait.kind == RoutineWait::Kind::Custom && wait.afterTweens) {
            Advance(*entry, /*afterTweens=*/true);
        }
    }
    if (hasFinished_) {
        std::erase_if(entries_, [](const auto& entry) { return entry->finished; });
        hasFinished_ = false;
    }
}

// Still counts a routine that was stopped during its own resume, until Release marks it finished.
size_t RoutineScheduler::RunningCount() const {
    size_t count = 0;
    for (const auto& entry : entries_) {
        count += entry->finished ? 0 : 1;
    }
    return count;
}

}  // namespace engine
