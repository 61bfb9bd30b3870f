#pragma once

namespace splice {

// The kinds of course segment.
enum class RoadSegmentType : int {
    Road = 0,
    Wall = 1,
    Hole = 2,
    Pool = 3,
    BrickWall = 4,
    None = 5
};

}  // namespace splice
