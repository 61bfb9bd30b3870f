/*
 * Registers the laboratory's flask components, with their picker, box and liquid simulation, in
 * the engine's type registry, each under a string literal equal to its class name.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientPicker.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/LiquidSimulation.hpp"

namespace splice {

void RegisterFlaskTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<Ingredient>("Ingredient");
    types.RegisterComponent<IngredientPicker>("IngredientPicker");
    types.RegisterComponent<IngredientsBox>("IngredientsBox");
    types.RegisterComponent<LiquidSimulation>("LiquidSimulation");
}

}  // namespace splice
