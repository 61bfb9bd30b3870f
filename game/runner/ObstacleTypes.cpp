#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/runner/WallStopper.hpp"

namespace splice {

void RegisterObstacleTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<WallStopper>("WallStopper");
}

}  // namespace splice
