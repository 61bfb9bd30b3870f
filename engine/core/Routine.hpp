#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.hpp"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineEntry;

// What a suspended routine waits for. Every wait lasts at least until the next routine step,
// except the hand-over between a finished nested routine and its parent.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        None,
        Start,            // not run yet: run at once
        Resume,           // a nested routine finished: resume at once
        NextFrame,        // the next routine step
        Seconds,          // scaled time reached `target`
        SecondsRealtime,  // unscaled time reached `target`
        Predicate,        // `predicate()` turns true
        Custom,           // `keepWaiting(custom)` turns false
        Child,            // a nested routine is running
    };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // frame on which the wait began
    double target = 0.0;
    const std::function<bool()>* predicate = nullptr;
    bool predicateValue = true;  // resume when predicate() == predicateValue
    void* custom = nullptr;
    bool (*keepWaiting)(void*) = nullptr;
    // Also tested right after the tween step, so that a routine awaiting a tween resumes on
    // the frame the tween completes.
    bool afterTweens = false;
};

// Each has a constructor so that both Wait::Seconds{0.3f} and Wait::Seconds(0.3f) build on
// every compiler (parenthesised aggregate initialisation is missing from some C++20 ones).
namespace Wait {
struct NextFrame {};
struct Seconds {
    Seconds(float s) : seconds(s) {}
    float seconds;
};
struct SecondsRealtime {
    SecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct Until {
    Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct While {
    While(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
}  // namespace Wait

// Any object with `bool KeepWaiting()` can be awaited; the routine runner asks it once per
// routine step until it answers false. A wait type that declares
// `static constexpr bool kResumeAfterTweens = true` is asked again right after the frame's
// tween step (waits on tweens).
template <typename T>
concept CustomWait = requires(T& wait) {
    { wait.KeepWaiting() } -> std::convertible_to<bool>;
};

template <typename T>
concept ResumesAfterTweens = requires {
    requires T::kResumeAfterTweens;
};

// The coroutine type of routines: `Routine Walk() { co_await Wait::Seconds{0.3f}; }`.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle parent;
        Handle child;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        Suspend await_transform(Wait::NextFrame);
        Suspend await_transform(const Wait::Seconds& wait);
        Suspend await_transform(const Wait::SecondsRealtime& wait);
        Suspend await_transform(const Wait::Until& wait);
        Suspend await_transform(const Wait::While& wait);
        Suspend await_transform(Routine&& nested);
        template <CustomWait T>
        Suspend await_transform(T& wait) {
            SetCustom(&wait, [](void* object) -> bool {
                return static_cast<bool>(static_cast<T*>(object)->KeepWaiting());
            });
            wait_afterTweens(ResumesAfterTweens<T>);
            return {};
        }
        template <CustomWait T>
        Suspend await_transform(T&& wait) {
            return await_transform(static_cast<T&>(wait));
        }

    private:
        void SetCustom(void* object, bool (*keepWaiting)(void*));
        void wait_afterTweens(bool value) { wait.afterTweens = value; }
        void Begin(RoutineWait::Kind kind);
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Names a started routine; stays safe to use after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}
    std::weak_ptr<RoutineEntry> entry_;
};

struct RoutineEntry {
    Routine::Handle root;
    Component* owner = nullptr;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
};

// Runs routines in the order they were started, once per frame after the frame ticks.
class RoutineScheduler {
public:
    struct Clock {
        std::int64_t frame;
        double time;
        double unscaledTime;
    };

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle& handle);
    void StopAllOwnedBy(Component& owner);
    void StopAll();
    void Step(const Clock& clock);
    // The second look of a frame, after its tween step: resumes only routines whose waits
    // ask for it (see ResumesAfterTweens).
    void StepAfterTweens();

    size_t RunningCount() const;
    // The clock that waits begun from now on measure against; the world sets it every frame.
    static void SetClock(const Clock& clock);
    static const Clock& CurrentClock();

private:
    void Advance(RoutineEntry& entry, bool afterTweens = false);
    void Release(RoutineEntry& entry);
    bool Ready(const RoutineWait& wait, bool afterTweens) const;

    std::vector<std::shared_ptr<RoutineEntry>> entries_;
    bool hasFinished_ = false;
};

}  // namespace engine
