/*
 * Hands the switches of a configuration record, one after another, to a visitor as a name and a
 * reference to the integer, which lets the JSON loader find and write a field by its key.
 */
#include "game/publisher/OrvelGameConfig.hpp"

namespace splice {

// Passes references to the live fields, so a visitor may write through them or keep their
// addresses, as SwitchIndex in RemoteConfig.cpp does; the record must then outlive that use. A
// switch added to the struct needs a line here too, or a JSON file naming it is refused as having
// an unknown switch.
void OrvelGameConfig::VisitFields(engine::FieldVisitor& v) {
    using engine::Field;
    Field(v, "someProperty", someProperty);
    Field(v, "enabledDNA", enabledDNA);
    Field(v, "enabledTrousers", enabledTrousers);
    Field(v, "enabledEmoji", enabledEmoji);
    Field(v, "playButton3D", playButton3D);
    // The quoted text is the JSON key, matched letter for letter: changing the spelling here would
    // make files that say "newIngredintImage" fail.
    Field(v, "newIngredintImage", newIngredintImage);
    Field(v, "allObstacles", allObstacles);
    Field(v, "cameraViewIndex", cameraViewIndex);
    Field(v, "autoFocusAtInjection", autoFocusAtInjection);
    Field(v, "autoInject", autoInject);
    Field(v, "interStartLevel", interStartLevel);
    Field(v, "interBeforeLevelComplited", interBeforeLevelComplited);
    Field(v, "interAfterLevelComplited", interAfterLevelComplited);
    Field(v, "rewardIngredients", rewardIngredients);
    Field(v, "interIngredients", interIngredients);
    Field(v, "resetButtonEnabled", resetButtonEnabled);
    Field(v, "resetButtonAnimation", resetButtonAnimation);
    Field(v, "resetButtonReward", resetButtonReward);
    Field(v, "resetButtonInter", resetButtonInter);
    Field(v, "amountOfFreeIngredients", amountOfFreeIngredients);
    Field(v, "resetIngredientCounter", resetIngredientCounter);
    Field(v, "afterWatchingAdsAllIngredientsAreFree", afterWatchingAdsAllIngredientsAreFree);
    Field(v, "safetyInjector", safetyInjector);
    Field(v, "noNiddleInjector", noNiddleInjector);
    Field(v, "levelsContainer", levelsContainer);
    Field(v, "newIngredientInCenter", newIngredientInCenter);
    Field(v, "resetButtonAllMorph", resetButtonAllMorph);
    Field(v, "speedBalanceSystem", speedBalanceSystem);
    Field(v, "roadElementsWidgetEnabled", roadElementsWidgetEnabled);
    Field(v, "crownEnabled", crownEnabled);
    Field(v, "tapBoosting", tapBoosting);
    Field(v, "ingredientProgressMaskWinScreen", ingredientProgressMaskWinScreen);
    Field(v, "ingredientMaskIcon", ingredientMaskIcon);
    Field(v, "finalPedestals", finalPedestals);
    Field(v, "nickNames", nickNames);
    Field(v, "pathResultMessages", pathResultMessages);
    Field(v, "fortuneIngredient", fortuneIngredient);
    Field(v, "interPathSplit", interPathSplit);
    Field(v, "widgetInternetConnection", widgetInternetConnection);
    Field(v, "adsEnabled", adsEnabled);
}

}  // namespace splice
