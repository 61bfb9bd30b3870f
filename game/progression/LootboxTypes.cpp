/*
 * Pairs each of the four lootbox components with a string name in the registry passed in, so a
 * further lootbox component needs its own line here before the registry knows it.
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/progression/ConstantRotator.hpp"
#include "game/progression/Lootbox.hpp"
#include "game/progression/LootboxSystem.hpp"
#include "game/progression/LootboxWidget.hpp"

namespace splice {

// The component and asset types of the lootbox.
void RegisterLootboxTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<LootboxSystem>("LootboxSystem");
    types.RegisterComponent<LootboxWidget>("LootboxWidget");
    types.RegisterComponent<Lootbox>("Lootbox");
    types.RegisterComponent<ConstantRotator>("ConstantRotator");
}

}  // namespace splice
