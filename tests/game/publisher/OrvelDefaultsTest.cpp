#include <gtest/gtest.h>

#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/OrvelGameConfig.hpp"

using namespace splice;

namespace {

// With no remote data at all, the kit's record holds the defaults the features rely on.
TEST(OrvelDefaultsTest, AKitWithoutRemoteDataTurnsTheDefaultFeaturesOnAndOff) {
    LocalOrvelKit kit;
    const OrvelGameConfig& config = kit.gameConfig();
    // Off: DNA, trousers, the new marker, every interstitial, road-elements widget, speed
    // balance, final pedestals.
    for (int value :
         {config.enabledDNA, config.enabledTrousers, config.newIngredintImage,
          config.interStartLevel, config.interBeforeLevelComplited, config.interAfterLevelComplited,
          config.interIngredients, config.interPathSplit, config.roadElementsWidgetEnabled,
          config.speedBalanceSystem, config.finalPedestals}) {
        EXPECT_EQ(value, 0);
    }
    // On, whichever test their readers use: rewarded ingredients, crown, nicknames, result
    // messages, emoji, in-world ads.
    for (int value : {config.rewardIngredients, config.crownEnabled, config.nickNames,
                      config.pathResultMessages, config.enabledEmoji, config.adsEnabled}) {
        EXPECT_EQ(value, 1);
    }
    EXPECT_EQ(config.levelsContainer, 6);
    EXPECT_EQ(config.amountOfFreeIngredients, 2);
}

}  // namespace
