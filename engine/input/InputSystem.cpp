/*
 * Gathers pointer, key and finger input from the platform, from code and from a timed script into
 * one queue, and hands it out at the start of a frame. Events queued directly go ahead of script
 * events that fall due in that frame. Pointers and keys pass the interceptor first, while fingers
 * only update the ids held down. Background reasons stay outside the queue and take effect at
 * once.
 */
#include "engine/input/InputSystem.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/World.hpp"
#include "engine/ui/UiEventSystem.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {}

InputSystem& InputSystem::Of(World& world) {
    if (InputSystem* existing = world.GetSystem<InputSystem>()) {
        return *existing;
    }
    return world.AddSystem(std::make_unique<InputSystem>(world));
}

double InputSystem::Now() const {
    return world_.time().unscaledTime();
}

void InputSystem::QueuePointer(PointerAction action, const Vec2& screenPoint) {
    queue_.push_back({Kind::Pointer, {action, screenPoint}, {}, {}});
}

void InputSystem::QueueKey(const KeyInput& key) {
    queue_.push_back({Kind::Key, {}, key, {}});
}

void InputSystem::QueueFinger(const FingerInput& finger) {
    queue_.push_back({Kind::Finger, {}, {}, finger});
}

// A repeated down, or an up for an id not held, changes nothing, so each id is stored once and the
// list's size is the finger count.
void InputSystem::ApplyFinger(const FingerInput& finger) {
    const auto at = std::find(fingers_.begin(), fingers_.end(), finger.id);
    if (finger.down && at == fingers_.end()) {
        fingers_.push_back(finger.id);
    } else if (!finger.down && at != fingers_.end()) {
        fingers_.erase(at);
    }
}

// Without a hold both events go straight into the queue and are handled in the same frame;
// otherwise the script delivers the up when its time comes.
void InputSystem::Tap(const Vec2& screenPoint, double holdSeconds) {
    if (holdSeconds <= 0.0) {
        PointerDown(screenPoint);
        PointerUp(screenPoint);
        return;
    }
    script_.ScheduleTap(Now(), screenPoint, holdSeconds);
}

void InputSystem::Swipe(const Vec2& from, const Vec2& to, double durationSeconds, int steps) {
    script_.ScheduleSwipe(Now(), from, to, durationSeconds, steps);
}

bool InputSystem::LoadScript(const std::filesystem::path& path, std::string& error) {
    return script_.LoadFile(path, error);
}

void InputSystem::Resize(const Vec2& screenSize) {
    UiSystem::Of(world_).SetScreenSize(screenSize);
    onResize.Invoke(screenSize);
}

void InputSystem::Dispatch(const PointerInput& input, UiEventSystem& events) {
    switch (input.action) {
        case PointerAction::Down:
            events.PointerDown(input.position);
            break;
        case PointerAction::Move:
            events.PointerMove(input.position);
            break;
        case PointerAction::Up:
            events.PointerUp(input.position);
            break;
    }
}

void InputSystem::OnFrameBegin() {
    // Platform and code events were queued before this frame; script events due now follow.
    due_.clear();
    dueFingers_.clear();
    script_.TakeDue(Now(), due_, &dueFingers_);
    // Script fingers are queued before script pointers, so fingersDown() already counts them when
    // the pointer handlers run.
    for (const FingerInput& finger : dueFingers_) {
        queue_.push_back({Kind::Finger, {}, {}, finger});
    }
    for (const PointerInput& input : due_) {
        queue_.push_back({Kind::Pointer, input, {}, {}});
    }
    if (queue_.empty()) {
        return;
    }
    // Handlers may queue more input; it waits for the next frame.
    dispatching_.swap(queue_);
    UiEventSystem& events = UiSystem::Of(world_).events();
    // The swap left queue_ empty, so a handler that queues input cannot invalidate this loop.
    for (const Queued& queued : dispatching_) {
        switch (queued.kind) {
            case Kind::Key:
                if (!interceptor_ || !interceptor_->InterceptKey(queued.key)) {
                    onKey.Invoke(queued.key);
                }
                break;
            case Kind::Pointer:
                if (!interceptor_ || !interceptor_->InterceptPointer(queued.pointer)) {
                    Dispatch(queued.pointer, events);
                }
                break;
            case Kind::Finger:
                ApplyFinger(queued.finger);
                break;
        }
    }
    dispatching_.clear();
}

// Each reason is one bit, and the event is raised only when the whole mask turns zero or nonzero.
// FocusLost then Minimised gives 2, then 6, and raises once; clearing FocusLost leaves 4 and
// raises nothing.
void InputSystem::SetBackground(BackgroundReason reason, bool on) {
    const bool was = inBackground();
    const unsigned bit = static_cast<unsigned>(reason);
    backgroundReasons_ = on ? backgroundReasons_ | bit : backgroundReasons_ & ~bit;
    if (inBackground() != was) {
        onBackground.Invoke(inBackground());
    }
}

}  // namespace engine
