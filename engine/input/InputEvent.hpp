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

// A key going down or up. `key` is the platform's key code (SDL keycodes: letters are their
// lower-case ASCII), `modifiers` its modifier bits.
struct KeyInput {
    int key = 0;
    bool down = true;
    bool repeat = false;
    std::uint16_t modifiers = 0;
};

}  // namespace engine
