/*
 * Registers the laboratory's carousel components with the engine's type registry, each under a
 * string equal to its class name; the strings are literals, so renaming a class does not change
 * its registered name.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/laboratory/ClosestIngredientCalculator.hpp"
#include "game/laboratory/IngredientSelectPanel.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientSwiper.hpp"

namespace splice {

void RegisterCarouselTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<IngredientSwiper>("IngredientSwiper");
    types.RegisterComponent<IngredientSelector>("IngredientSelector");
    types.RegisterComponent<ClosestIngredientCalculator>("ClosestIngredientCalculator");
    types.RegisterComponent<IngredientSelectPanel>("IngredientSelectPanel");
}

}  // namespace splice
