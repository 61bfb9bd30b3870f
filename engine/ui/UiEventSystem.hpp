#pragma once

#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class GameObject;
class UiSystem;

// Turns the finger's down, move and up into interface events. A press goes to the topmost
// raycast target under the finger (canvases in sorting order, children over parents, later
// siblings over earlier ones, skipping branches whose canvas groups do not block raycasts and
// canvases whose tap routing is off); when none takes it, the full-screen surface gets it.
// Each event then goes to the first object up the hierarchy that handles it. Moving the
// finger `dragThreshold` reference pixels from the press begins a drag; a release over the
// pressed object is a click, also after a drag by that same object.
class UiEventSystem {
public:
    explicit UiEventSystem(UiSystem& ui) : ui_(ui) {}
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // Reference pixels (the canvas's units) the finger must move before a drag begins.
    float dragThreshold = 10.0f;

    // The master switch: while off, new presses are ignored (a press in progress finishes).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The object below every control; it gets the taps no control takes. It takes them only
    // while it is active and, if it lies on a canvas, while that canvas routes taps.
    void SetFallbackSurface(GameObject* surface) { surface_ = surface; }
    GameObject* fallbackSurface() const { return surface_.Get(); }

    void PointerDown(const Vec2& screenPoint);
    void PointerMove(const Vec2& screenPoint);
    void PointerUp(const Vec2& screenPoint);

    bool isPointerDown() const { return pressed_; }
    // The finger's live event data (its last state once lifted).
    const PointerEventData& pointer() const { return data_; }

    // What a press at `screenPoint` would reach: the topmost raycast target of a canvas that
    // routes taps, else the surface, else null.
    GameObject* RaycastTarget(const Vec2& screenPoint) const;
    // The drag threshold in screen pixels for the current screen.
    float DragThresholdPixels() const;

private:
    UiSystem& ui_;
    bool enabled_ = true;
    bool pressed_ = false;
    Ref<GameObject> surface_;
    PointerEventData data_;
};

}  // namespace engine
