#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Types.hpp"

struct SDL_Window;
union SDL_Event;

namespace engine {

class InputSystem;

// Reads SDL's events once per frame into the input system: quit, window size changes, one
// finger as the pointer (the first down; others are ignored until it lifts), every finger's
// touch and lift for the count of fingers down, the left mouse button as that finger, and keys.
// Positions become screen pixels of the drawable with the origin at the bottom left. With no window
// (headless) there is nothing to pump and Pump does nothing.
class SdlEventPump {
public:
    explicit SdlEventPump(SDL_Window* window = nullptr);

    void Pump(InputSystem& input);
    // One event; Pump calls it for each. `windowSize` and `drawableSize` map the event's
    // coordinates (the window's, when there is one, are read at each call).
    void Handle(const SDL_Event& event, InputSystem& input);
    // For a pump without a window: the sizes to map coordinates with.
    void SetSizes(const Vec2& windowSize, const Vec2& drawableSize);
    // Sees every event first (a debug console's own SDL backend, say); returning true keeps
    // the event from the game. Quit and window events always reach the game too.
    using RawHandler = std::function<bool(const SDL_Event&)>;
    void SetRawHandler(RawHandler handler) { rawHandler_ = std::move(handler); }

private:
    enum class Holder : std::uint8_t { None, Mouse, Finger };

    void RefreshSizes();
    Vec2 FromWindow(float x, float y) const;
    Vec2 FromNormalized(float x, float y) const;

    SDL_Window* window_;
    RawHandler rawHandler_;
    Vec2 windowSize_{540.0f, 960.0f};
    Vec2 drawableSize_{540.0f, 960.0f};
    Holder holder_ = Holder::None;
    std::int64_t finger_ = 0;
    Vec2 last_{0.0f};
};

}  // namespace engine
