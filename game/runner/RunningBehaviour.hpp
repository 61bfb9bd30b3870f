#pragma once

#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Whether a segment's behaviour is the plain running one (RoadBehaviour): leaving such a
// segment is not worth a reaction.
bool IsRunningBehaviour(const DummyBehaviour& behaviour);

}  // namespace splice
