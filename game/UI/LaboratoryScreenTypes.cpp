#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/UI/IngredientsSwitchWidget.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/UI/LevelRoadElementsWidget.hpp"
#include "game/dummy/DummyAbilityScreen.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"

namespace splice {

void RegisterLaboratoryScreenTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<LaboratoryScreen>("LaboratoryScreen");
    types.RegisterComponent<LoadingScreen>("LoadingScreen");
    types.RegisterComponent<LevelRoadElementsWidget>("LevelRoadElementsWidget");
    types.RegisterComponent<ElementOnRoadWidget>("ElementOnRoadWidget");
    types.RegisterComponent<LevelCounterDisplay>("LevelCounterDisplay");
    types.RegisterComponent<IngredientsSwitchWidget>("IngredientsSwitchWidget");
    types.RegisterComponent<DummyAbilityScreen>("DummyAbilityScreen");
    types.RegisterComponent<DummyAbilityScreenElement>("DummyAbilityScreenElement");
    types.RegisterComponent<ButtonPlayLaboratory>("ButtonPlayLaboratory");
    types.RegisterComponent<ButtonResetLaboratory>("ButtonResetLaboratory");
}

}  // namespace splice
