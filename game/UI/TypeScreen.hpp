#pragma once

#include <cstdint>

namespace splice {

// The screen compositions the screen manager switches between.
enum class TypeScreen : std::int32_t {
    NONE = 0,
    TEMPLATE_SCREEN = 1,
    LABORATORY_SCREEN = 2,
    RUNNER_SCREEN = 3,
    LOADING_SCREEN = 4,
    WIN_SCREEN = 5,
    LOSE_SCREEN = 6,
    FIGHTING_SCREEN = 7,
};

}  // namespace splice
