#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/publisher/OrvelLanguage.hpp"

namespace splice {

// What the game hands to the publisher kit's init.
struct OrvelConfig {
    std::string appKey;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    bool attributionConfigUpdate = false;
    std::function<void()> remoteConfigUpdated;
    // The language the kit answers in instead of the device's; `Unknown` (the default)
    // overrides nothing.
    OrvelLanguage overrideSystemLanguage = OrvelLanguage::Unknown;
    std::int32_t overrideAnalyticSegment = -1;
    bool disableAutoBanner = false;
    bool customNotificationRequest = false;
};

}  // namespace splice
