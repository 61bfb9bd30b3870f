/*
 * Registers the FilledLine component type under the name "FilledLine" with the given registry.
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/UI/FilledLine.hpp"

namespace splice {

void RegisterWidgetTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<FilledLine>("FilledLine");
}

}  // namespace splice
