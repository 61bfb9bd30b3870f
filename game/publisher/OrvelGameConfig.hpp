#pragma once

#include "engine/assets/FieldVisitor.hpp"

namespace splice {

// The remote game configuration: integer switches that turn features on and off. A fresh record
// holds the defaults. Readers fetch the current record through Orvel::gameConfig() when they
// use a switch and never keep a copy. Each reader tests its switch as = 1, != 0 or > 0.
struct OrvelGameConfig {
    int someProperty = 0;
    int enabledDNA = 0;
    int enabledTrousers = 0;
    int enabledEmoji = 1;
    int playButton3D = 1;
    int newIngredintImage = 0;
    int allObstacles = 1;
    int cameraViewIndex = 1;
    int autoFocusAtInjection = 1;
    int autoInject = 1;
    int interStartLevel = 0;
    int interBeforeLevelComplited = 0;
    int interAfterLevelComplited = 0;
    int rewardIngredients = 1;
    int interIngredients = 0;
    int resetButtonEnabled = 1;
    int resetButtonAnimation = 0;
    int resetButtonReward = 0;
    int resetButtonInter = 0;
    int amountOfFreeIngredients = 2;
    int resetIngredientCounter = 0;
    int afterWatchingAdsAllIngredientsAreFree = 1;
    int safetyInjector = 1;
    int noNiddleInjector = 0;
    int levelsContainer = 6;
    int newIngredientInCenter = 0;
    int resetButtonAllMorph = 0;
    int speedBalanceSystem = 0;
    int roadElementsWidgetEnabled = 0;
    int crownEnabled = 1;
    int tapBoosting = 1;
    int ingredientProgressMaskWinScreen = 1;
    int ingredientMaskIcon = 1;
    int finalPedestals = 0;
    int nickNames = 1;
    int pathResultMessages = 1;
    int fortuneIngredient = 1;
    int interPathSplit = 0;
    int widgetInternetConnection = 1;
    int adsEnabled = 1;

    static constexpr int kSwitchCount = 40;

    bool operator==(const OrvelGameConfig&) const = default;

    // Every switch by name, in declaration order (config files, the debug console).
    void VisitFields(engine::FieldVisitor& v);
};

}  // namespace splice
