/*
 * Adds the ingredient progress widget and its image component to the registry passed in, each
 * under a name spelled like its class.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/progression/IngredientProgressImage.hpp"
#include "game/progression/IngredientProgressWidget.hpp"

namespace splice {

void RegisterProgressTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<IngredientProgressWidget>("IngredientProgressWidget");
    types.RegisterComponent<IngredientProgressImage>("IngredientProgressImage");
}

}  // namespace splice
