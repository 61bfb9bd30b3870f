/*
 * Tells the running behaviour apart by its exact type name.
 */
#include "game/runner/RunningBehaviour.hpp"

namespace splice {

bool IsRunningBehaviour(const DummyBehaviour& behaviour) {
    return behaviour.TypeName() == "RoadBehaviour";
}

}  // namespace splice
