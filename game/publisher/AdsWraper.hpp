#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.hpp"

namespace splice {

// The thin layer between the offers and the publisher kit's rewarded ads (static state only).
//
// - Normally every call goes to the kit (Orvel::Kit()).
// - With `useSimulatedAds` on (a developer switch, e.g. from the debug console) availability
//   is `isAvailableAds` and an ad is the simulated AdsScreen; while it runs `isAvailableAds`
//   is false.
// - ShowRewarded sets IsAdsProcess until the ad closes. The close callback runs at most once
//   per ad, whatever the kit or the screen does.
class AdsWraper : public engine::Component {
public:
    inline static bool isAvailableAds = true;
    inline static bool IsAdsProcess = false;
    inline static bool useSimulatedAds = false;

    static void TrackRewardedOffer(std::string_view place);
    static bool IsRewardedAvailable(std::string_view place);
    static void ShowRewarded(std::string_view place, std::function<void(bool)> onCloseCallback);
};

}  // namespace splice
