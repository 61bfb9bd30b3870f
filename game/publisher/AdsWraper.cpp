/*
 * Routes rewarded-ad calls to the publisher kit or to the simulated screen, and wraps the
 * consumer's callback so that the flags are restored before it hears the result.
 */
#include "game/publisher/AdsWraper.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "game/publisher/AdsScreen.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void AdsWraper::TrackRewardedOffer(std::string_view place) {
    Orvel::Kit().trackRewardedOffer(place, "");
}

bool AdsWraper::IsRewardedAvailable(std::string_view place) {
    if (useSimulatedAds) {
        return isAvailableAds;
    }
    return Orvel::Kit().isRewardedAvailable(place);
}

void AdsWraper::ShowRewarded(std::string_view place, std::function<void(bool)> onCloseCallback) {
    IsAdsProcess = true;
    const bool simulated = useSimulatedAds;
    // The callback sits behind a shared pointer because std::function may copy the lambda; all
    // copies then empty the same slot, and a second close finds it empty.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(onCloseCallback));
    auto onClose = [pending, simulated, label = std::string(place)](bool result) {
        if (!*pending) {
            engine::Log::Warning("AdsWraper: a second close of the ad '{0}' was ignored", label);
            return;
        }
        std::function<void(bool)> callback = std::exchange(*pending, nullptr);
        if (simulated) {
            isAvailableAds = true;
        }
        // Both flags are settled before the callback runs, so it can start another ad without this
        // close overwriting that ad's state.
        IsAdsProcess = false;
        callback(result);
    };
    if (!simulated) {
        Orvel::Kit().showRewarded(place, std::move(onClose));
        return;
    }
    isAvailableAds = false;
    if (AdsScreen* screen = AdsScreen::Instance()) {
        screen->Show(place, std::move(onClose));
    } else {
        onClose(false);
    }
}

}  // namespace splice
