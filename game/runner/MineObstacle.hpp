#pragma once

#include "game/runner/ObstacleContact.hpp"

namespace splice {

// A mine on the course: a stun obstacle (see ContactObstacle) that the racers run over.
class MineObstacle final : public ContactObstacle {};

}  // namespace splice
