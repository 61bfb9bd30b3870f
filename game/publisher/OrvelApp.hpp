#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/publisher/OrvelConfig.hpp"

namespace splice {

// The game's start-up towards the publisher kit and its ad placement names. Static only.
class OrvelApp : public engine::Component {
public:
    static constexpr std::string_view AD_INTERSTITIAL_INGREDIENT = "ad_interstitial_ingredient";
    static constexpr std::string_view AD_INTERSTITIAL_LEVEL_STARTED =
        "ad_interstitial_level_started";
    static constexpr std::string_view AD_INTERSTITIAL_LEVEL_BEFORE_COMPLETED =
        "ad_interstitial_level_before_completed";
    static constexpr std::string_view AD_INTERSTITIAL_LEVEL_AFTER_COMPLETED =
        "ad_interstitial_level_after_completed";
    static constexpr std::string_view AD_INTERSTITIAL_PATH_SPLIT = "ad_interstitial_path_split";
    static constexpr std::string_view AD_REWARDED_INGREDIENT_UNKNOWN =
        "ad_rewarded_ingredient_unknown";
    static constexpr std::string_view AD_REWARDED_INGREDIENT_ON_FNISH_UNKNOWN =
        "ad_rewarded_ingredient_on_fnish_unknown";
    static constexpr std::string_view AD_REWARDED_LOOTBOX = "ad_rewarded_lootbox";
    static constexpr std::string_view AD_REWARDED_FORTUNE_WHEEL = "ad_rewarded_fortune_wheel";

    OrvelApp() { receivesTicks_ = false; }

    // The config handed to the kit: the defaults with the app key setting.
    static OrvelConfig MakeConfig();
    // Starts the installed kit with MakeConfig(). The app calls it once, at load, before any
    // scene runs.
    static void init();

    // "ad_rewarded" followed by "_" and each part: {"on_fnish", "abc"} gives
    // "ad_rewarded_on_fnish_abc", no parts give "ad_rewarded".
    static std::string ToRewardKey(const std::vector<std::string>& key);
};

}  // namespace splice
