/*
 * Turns SDL's events into calls on an InputSystem. Pump drains the queue and hands each event to
 * Handle, which shows it to the raw handler and then switches on its type. The mouse and the
 * fingers compete for one pointer: holder_ says who has it, finger_ which finger, and last_ where
 * it was last seen, so moves and ups count only when they come from the holder. Mouse positions go
 * through FromWindow and touches through FromNormalized, both using the sizes that RefreshSizes,
 * SetSizes or a resize event left behind.
 */
#include "engine/input/SdlEventPump.hpp"

#include <SDL.h>

#include "engine/input/InputSystem.hpp"

namespace engine {

// Sizes are read at once so that positions map correctly before the first resize event. A null
// window keeps the defaults of the members.
SdlEventPump::SdlEventPump(SDL_Window* window) : window_(window) {
    RefreshSizes();
}

// With a window, these values last only until the next size change event, which reads the real
// ones again.
void SdlEventPump::SetSizes(const Vec2& windowSize, const Vec2& drawableSize) {
    windowSize_ = windowSize;
    drawableSize_ = drawableSize;
}

void SdlEventPump::RefreshSizes() {
    if (!window_) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    int dw = 0;
    int dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // A zero size is not stored: the last usable one stays, because FromWindow divides by it.
    if (w > 0 && h > 0) {
        windowSize_ = {static_cast<float>(w), static_cast<float>(h)};
    }
    // Falling back to the window size makes the scale in FromWindow 1.
    drawableSize_ =
        dw > 0 && dh > 0 ? Vec2(static_cast<float>(dw), static_cast<float>(dh)) : windowSize_;
}

// Scales window units to drawable pixels and flips y, since SDL counts y from the top. With a
// 540x960 window and a 1080x1920 drawable, (100, 200) becomes (200, 1920 - 400) = (200, 1520).
Vec2 SdlEventPump::FromWindow(float x, float y) const {
    // The floor of 1 avoids a division by zero, as SetSizes and windowless resize events store
    // their sizes unchecked.
    const Vec2 scale = drawableSize_ / glm::max(windowSize_, Vec2(1.0f));
    return {x * scale.x, drawableSize_.y - y * scale.y};
}

// SDL reports touches as fractions of the window from the top left, so no window size is needed:
// (0.25, 0.25) on a 1080x1920 drawable is (270, 1440).
Vec2 SdlEventPump::FromNormalized(float x, float y) const {
    return {x * drawableSize_.x, (1.0f - y) * drawableSize_.y};
}

void SdlEventPump::Pump(InputSystem& input) {
    // The queue is left alone once SDL's video subsystem is down, even if window_ is still set.
    if (!window_ || SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, input);
    }
}

void SdlEventPump::Handle(const SDL_Event& event, InputSystem& input) {
    // Events the raw handler sees but cannot withhold. If it could swallow a focus gain, for
    // example, the matching background reason would stay set.
    const bool always =
        event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING ||
        event.type == SDL_WINDOWEVENT || event.type == SDL_APP_WILLENTERBACKGROUND ||
        event.type == SDL_APP_DIDENTERBACKGROUND || event.type == SDL_APP_WILLENTERFOREGROUND ||
        event.type == SDL_APP_DIDENTERFOREGROUND;
    using Reason = InputSystem::BackgroundReason;
    if (rawHandler_ && rawHandler_(event) && !always) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            input.RequestQuit();
            break;
        // Either event sets the reason, so it holds from the earlier one. On the way back only
        // DIDENTERFOREGROUND clears it; WILLENTERFOREGROUND falls through to default.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            input.SetBackground(Reason::System, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.SetBackground(Reason::System, false);
            break;
        case SDL_WINDOWEVENT:
            // Each reason has its own set and clear events, so regaining focus does not clear
            // Minimised, nor does restoring the window clear FocusLost.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.SetBackground(Reason::FocusLost, true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                input.SetBackground(Reason::FocusLost, false);
            } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input.SetBackground(Reason::Minimised, true);
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                       event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                input.SetBackground(Reason::Minimised, false);
            }
            // A separate chain from the one above, because losing focus has to both set the
            // background reason and release whatever is held.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (window_) {
                    RefreshSizes();
                } else {
                    // With no window to query, the event's size serves as both sizes, which makes
                    // the mouse scale 1.
                    windowSize_ = drawableSize_ = {static_cast<float>(event.window.data1),
                                                   static_cast<float>(event.window.data2)};
                }
                input.Resize(drawableSize_);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // A finger that lifts outside the window must not stay down.
                if (holder_ != Holder::None) {
                    // The focus event carries no position, so the pointer lifts where it was last
                    // seen. Clearing holder_ then keeps a late button or finger up from sending a
                    // second PointerUp.
                    input.PointerUp(last_);
                    holder_ = Holder::None;
                }
                input.ReleaseFingers();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a touch as mouse events, marked SDL_TOUCH_MOUSEID. They are
            // skipped here and below, as the finger events already cover that touch.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                holder_ == Holder::None) {
                holder_ = Holder::Mouse;
                last_ = FromWindow(static_cast<float>(event.button.x),
                                   static_cast<float>(event.button.y));
                input.PointerDown(last_);
            }
            break;
        case SDL_MOUSEMOTION:
            // Hovering is not reported: motion counts only between the mouse's own down and up.
            if (event.motion.which != SDL_TOUCH_MOUSEID && holder_ == Holder::Mouse) {
                last_ = FromWindow(static_cast<float>(event.motion.x),
                                   static_cast<float>(event.motion.y));
                input.PointerMove(last_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
                holder_ == Holder::Mouse) {
                holder_ = Holder::None;
                last_ = FromWindow(static_cast<float>(event.button.x),
                                   static_cast<float>(event.button.y));
                input.PointerUp(last_);
            }
            break;
        case SDL_FINGERDOWN:
            // The reverse case: SDL_MOUSE_TOUCHID marks touches made from the mouse. Real fingers
            // are queued whether or not they get the pointer, so a second finger still counts as
            // down.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                input.QueueFinger({static_cast<std::int64_t>(event.tfinger.fingerId), true});
            }
            // Only a new touch can take a free pointer. If A lands, then B, and A lifts, the
            // pointer goes up and B does not inherit it while it stays down.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && holder_ == Holder::None) {
                holder_ = Holder::Finger;
                finger_ = event.tfinger.fingerId;
                last_ = FromNormalized(event.tfinger.x, event.tfinger.y);
                input.PointerDown(last_);
            }
            break;
        case SDL_FINGERMOTION:
            if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_) {
                last_ = FromNormalized(event.tfinger.x, event.tfinger.y);
                input.PointerMove(last_);
            }
            break;
        case SDL_FINGERUP:
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                input.QueueFinger({static_cast<std::int64_t>(event.tfinger.fingerId), false});
            }
            if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_) {
                holder_ = Holder::None;
                last_ = FromNormalized(event.tfinger.x, event.tfinger.y);
                input.PointerUp(last_);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyInput key;
            key.key = event.key.keysym.sym;
            key.down = event.type == SDL_KEYDOWN;
            // Auto-repeats of a held key are passed on with this flag, not filtered out.
            key.repeat = event.key.repeat != 0;
            key.modifiers = event.key.keysym.mod;
            input.QueueKey(key);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
