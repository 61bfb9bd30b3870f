/*
 * Registers the laboratory's components, along with several general interface pieces, in the type
 * registry under string names. It only fills the registry and builds no component itself, so it
 * has to run before anything looks these names up.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/UI/AbilityBarImage.hpp"
#include "game/UI/AnimatorButtonLook.hpp"
#include "game/UI/IngredientsSwitchWidget.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/UI/LevelRoadElementsWidget.hpp"
#include "game/UI/LoadingSpinner.hpp"
#include "game/UI/RowLayout.hpp"
#include "game/UI/SlicedImage.hpp"
#include "game/UI/TextureSprite.hpp"
#include "game/dummy/DummyAbilityScreen.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"

namespace splice {

// The strings are separate from the C++ names. Renaming a class leaves its lookup name as it is,
// while changing a string breaks whatever still asks for the old one. A component added here also
// needs its header included above, as a forward declaration is not enough to create one.
void RegisterLaboratoryScreenTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<LaboratoryScreen>("LaboratoryScreen");
    types.RegisterComponent<LoadingScreen>("LoadingScreen");
    types.RegisterComponent<LoadingSpinner>("LoadingSpinner");
    types.RegisterComponent<LevelRoadElementsWidget>("LevelRoadElementsWidget");
    types.RegisterComponent<ElementOnRoadWidget>("ElementOnRoadWidget");
    // This type and the two above share the header LevelRoadElementsWidget.hpp, though each is
    // implemented in its own source file.
    types.RegisterComponent<LevelCounterDisplay>("LevelCounterDisplay");
    types.RegisterComponent<IngredientsSwitchWidget>("IngredientsSwitchWidget");
    types.RegisterComponent<DummyAbilityScreen>("DummyAbilityScreen");
    types.RegisterComponent<DummyAbilityScreenElement>("DummyAbilityScreenElement");
    types.RegisterComponent<AbilityBarImage>("AbilityBarImage");
    types.RegisterComponent<ButtonPlayLaboratory>("ButtonPlayLaboratory");
    types.RegisterComponent<ButtonResetLaboratory>("ButtonResetLaboratory");
    types.RegisterComponent<AnimatorButtonLook>("AnimatorButtonLook");
    types.RegisterComponent<RowLayout>("RowLayout");
    types.RegisterComponent<SlicedImage>("SlicedImage");
    types.RegisterComponent<TextureSprite>("TextureSprite");
}

}  // namespace splice
