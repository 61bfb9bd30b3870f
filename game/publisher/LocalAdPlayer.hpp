#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/publisher/LocalKitSettings.hpp"

namespace splice {

class LocalKitOverlay;

// The local kit's ads. Whatever the mode, no callback runs inside the call that hands it over:
// answers "at once" arrive on the kit's next step, that is the next frame; a simulated ad on
// screen answers when it is closed.
//
// Screen mode: an ad shows a dark full-screen panel for kAdSeconds of real time (ads do not
// stop when the game's time scale is 0). An interstitial's close button appears when the
// countdown ends; a rewarded ad's close button is there from the start, and closing it
// before the countdown ends forfeits the reward. Without an overlay to draw on (no world) an
// ad closes by itself when its countdown ends, with the reward.
//
// A rewarded placement becomes available kLoadSeconds of game time after it is first asked
// about, and is asked for again after each show.
class LocalAdPlayer {
public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kAdSeconds = 3.0;

    using Defer = std::function<void(std::function<void()>)>;
    // The overlay to draw on; with `create` false only one that exists already. May be null.
    using OverlayProvider = std::function<LocalKitOverlay*(bool create)>;

    LocalAdPlayer(LocalAdsMode mode, bool offline, Defer defer, OverlayProvider overlay);

    LocalAdsMode mode() const { return mode_; }
    // The mode allows ads, the ad manager is ready and the device is online.
    bool AdsPossible() const;

    bool IsRewardedAvailable(std::string_view place);
    void ShowRewarded(std::string_view place, std::function<void(bool)> onClose);
    bool ShowInterstitial(std::string_view place, std::function<void()> onClose);

    // The close button: ends the ad on screen. False when none is showing or an interstitial's
    // countdown is still running.
    bool Close();
    bool isShowing() const { return showing_.has_value(); }
    // Real seconds until the ad on screen may be closed with its reward; 0 when none.
    double secondsLeft() const;

    void SetBannerRequested(bool requested) { bannerRequested_ = requested; }
    bool bannerVisible() const { return bannerRequested_ && AdsPossible(); }

    // One step of the kit: the clocks advance and the ad on screen follows.
    void Advance(double gameSeconds, double realSeconds);

private:
    struct Showing {
        bool rewarded = false;
        std::string place;
        double endsAt = 0.0;    // real time
        int shownSeconds = -1;  // what the countdown label shows
        std::function<void()> onInterstitialClose;
        std::function<void(bool)> onRewardedClose;
    };

    void Begin(Showing showing);
    void Finish(bool rewarded);
    void RefreshOverlay();

    LocalAdsMode mode_;
    bool offline_;
    Defer defer_;
    OverlayProvider overlay_;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    std::map<std::string, double, std::less<>> readyAt_;  // game time a placement is loaded
    std::optional<Showing> showing_;
    bool bannerRequested_ = false;
};

}  // namespace splice
