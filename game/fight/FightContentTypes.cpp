#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"

namespace splice {

// The component and asset types of the fight's content helpers (arena look, effects).
void RegisterFightContentTypes(engine::TypeRegistry& types) {
    (void)types;
}

}  // namespace splice
