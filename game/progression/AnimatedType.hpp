#pragma once

#include <cstdint>

namespace splice {

// The idle animation of a currency pick-up.
enum class AnimatedType : std::int32_t { NONE = 0, ROTATE = 1, JUMP = 2, JUMPANDROTATE = 3 };

}  // namespace splice
