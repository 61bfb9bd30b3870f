#pragma once

namespace splice {

// The side the player takes at a road split; `None` where no choice was made.
enum class RoadDirection : int { Left = 0, Right = 1, None = 2 };

}  // namespace splice
