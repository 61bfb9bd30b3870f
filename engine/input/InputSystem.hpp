#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/events/Event.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/ScriptedInput.hpp"

namespace engine {

class UiEventSystem;
class World;

// Sees the world's pointer and key events before the game does (an in-game console drawn over
// it); returning true keeps an event from the game.
class InputInterceptor {
public:
    virtual ~InputInterceptor() = default;
    virtual bool InterceptPointer(const PointerInput& input) = 0;
    virtual bool InterceptKey(const KeyInput& key) = 0;
};

// The world's input. Platform events (from the SDL pump), scripted events and events made by
// code are queued; at the beginning of each frame the script's due events join the queue and
// the queue goes, in order, to the interface's event system (pointers) and to `onKey` (keys).
// Every source takes the same path, so a scripted or synthesised tap behaves like a finger.
// Finger events (a touch screen's every finger, scripted touches) only keep the count of
// fingers down, applied at the same point of the frame.
class InputSystem final : public FrameSystem {
public:
    explicit InputSystem(World& world);
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The world's input, created on first use.
    static InputSystem& Of(World& world);

    void OnFrameBegin() override;

    // Queued for the next frame's beginning.
    void QueuePointer(PointerAction action, const Vec2& screenPoint);
    void QueueKey(const KeyInput& key);
    void QueueFinger(const FingerInput& finger);

    // Fingers on the screen as of this frame's beginning (0 with a mouse).
    int fingersDown() const { return static_cast<int>(fingers_.size()); }
    // Every finger lifted at once (the window lost the focus); applied at once.
    void ReleaseFingers() { fingers_.clear(); }

    // At most one; null removes it. It must outlive the input system or be removed first.
    void SetInterceptor(InputInterceptor* interceptor) { interceptor_ = interceptor; }
    InputInterceptor* interceptor() const { return interceptor_; }

    // Synthesised finger input, relative to now (the world's unscaled time).
    void PointerDown(const Vec2& screenPoint) { QueuePointer(PointerAction::Down, screenPoint); }
    void PointerMove(const Vec2& screenPoint) { QueuePointer(PointerAction::Move, screenPoint); }
    void PointerUp(const Vec2& screenPoint) { QueuePointer(PointerAction::Up, screenPoint); }
    // Down and up in the next frame, or up `holdSeconds` later.
    void Tap(const Vec2& screenPoint, double holdSeconds = 0.0);
    void Swipe(const Vec2& from, const Vec2& to, double durationSeconds, int steps = 0);

    // The timed events: a --script file and everything Tap and Swipe scheduled.
    ScriptedInput& script() { return script_; }
    bool LoadScript(const std::filesystem::path& path, std::string& error);

    // The window's drawable size changed (also sets the interface's screen size).
    void Resize(const Vec2& screenSize);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Why the app may be out of the player's sight: the system sent it to the background, the
    // window lost the focus, or it was minimised. It is in the background while any holds.
    enum class BackgroundReason : unsigned { System = 1, FocusLost = 2, Minimised = 4 };
    void SetBackground(BackgroundReason reason, bool on);
    bool inBackground() const { return backgroundReasons_ != 0; }
    // Raised with the new state when inBackground() changes.
    Event<bool> onBackground;

    Event<const KeyInput&> onKey;
    Event<const Vec2&> onResize;

private:
    enum class Kind : std::uint8_t { Pointer, Key, Finger };
    struct Queued {
        Kind kind;
        PointerInput pointer;
        KeyInput key;
        FingerInput finger;
    };
    void Dispatch(const PointerInput& input, UiEventSystem& events);
    void ApplyFinger(const FingerInput& finger);
    double Now() const;

    World& world_;
    ScriptedInput script_;
    std::vector<Queued> queue_;
    std::vector<Queued> dispatching_;
    std::vector<PointerInput> due_;
    std::vector<FingerInput> dueFingers_;
    std::vector<std::int64_t> fingers_;
    InputInterceptor* interceptor_ = nullptr;
    bool quitRequested_ = false;
    unsigned backgroundReasons_ = 0;
};

}  // namespace engine
