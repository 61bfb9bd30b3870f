#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"

namespace splice {

// The component and asset types of the fight (stage, fighters, behaviours, combo maker, screen).
void RegisterFightTypes(engine::TypeRegistry& types) {
    (void)types;
}

}  // namespace splice
