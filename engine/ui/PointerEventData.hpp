#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"

namespace engine {

// The state of the finger, handed to every pointer handler. Positions are screen pixels with
// the origin at the bottom left. The event system keeps one live instance per finger: it
// changes as the finger moves, so a handler that needs a snapshot copies it.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.0f};
    // Movement since the previous pointer event of this finger.
    Vec2 delta{0.0f};
    Vec2 pressPosition{0.0f};
    bool dragging = false;
    // Still a click when released over the pressed control (cleared when a drag hands the
    // finger to another object).
    bool eligibleForClick = false;
    // What the finger is over at the last event, what took the press, and what takes drags.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
};

}  // namespace engine
