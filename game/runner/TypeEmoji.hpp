#pragma once

#include <cstdint>

namespace splice {

// The emoji kinds: over a bot's head (PositiveBot, NegativeBot) or on the player's screen
// (Negative, Positive).
enum class TypeEmoji : std::int32_t {
    PositiveBot = 0,
    NegativeBot = 1,
    Negative = 2,
    Positive = 3
};

}  // namespace splice
