#pragma once

#include "game/runner/ObstacleContact.hpp"

namespace splice {

// A barrier standing on the lane: a stun obstacle (see ContactObstacle), the same as a mine.
class RoadElementObstacle final : public ContactObstacle {};

}  // namespace splice
