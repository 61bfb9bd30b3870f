#pragma once

#include <cstdint>

#include "engine/math/Types.hpp"

namespace engine {

enum class PointerAction : std::uint8_t { Down, Move, Up };

// One finger event in screen pixels, origin at the bottom left.
struct PointerInput {
    PointerAction action = PointerAction::Down;
    Vec2 position{0.0f};
};

// One finger of a touch screen touching or leaving it, by the platform's finger id. Only the
// count of fingers down is kept from these (for gestures such as a three-finger touch); the
// pointer events carry where the first finger is.
struct FingerInput {
    std::int64_t id = 0;
    bool down = true;
};

// A key going down or up. `key` is the platform's key code (SDL keycodes: letters are their
// lower-case ASCII), `modifiers` its modifier bits.
struct KeyInput {
    int key = 0;
    bool down = true;
    bool repeat = false;
    std::uint16_t modifiers = 0;
};

}  // namespace engine
