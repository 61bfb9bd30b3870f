#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"

namespace splice {

// The component and asset types of the lootbox.
void RegisterLootboxTypes(engine::TypeRegistry& types) {
    (void)types;
}

}  // namespace splice
