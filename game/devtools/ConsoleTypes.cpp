/*
 * Registers the GameDebug component with the type registry under its own name.
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/devtools/GameDebug.hpp"

namespace splice {

void RegisterConsoleTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<GameDebug>("GameDebug");
}

}  // namespace splice
