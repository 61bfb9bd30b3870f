/*
 * Simulates rewarded and interstitial ads on two clocks that Advance moves: loading runs on game
 * time, the countdown on real time. A show request is either answered through defer_ or becomes
 * showing_, the one ad on screen. Begin fills showing_, RefreshOverlay mirrors it to the overlay,
 * and Finish clears it and calls the stored callback. The overlay is asked for anew on each use
 * and may be null, so the countdown is kept here and not in the overlay.
 */
#include "game/publisher/LocalAdPlayer.hpp"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "game/publisher/LocalKitOverlay.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

// Clocks built from many small steps can land just short of a limit: ten steps of 0.1 add up to
// slightly less than 1. The margin keeps that from costing an extra frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

LocalAdPlayer::LocalAdPlayer(LocalAdsMode mode, bool offline, Defer defer, OverlayProvider overlay)
    : mode_(mode), offline_(offline), defer_(std::move(defer)), overlay_(std::move(overlay)) {}

// Evaluated on each call, so availability and the banner follow changes of the network while the
// game runs.
bool LocalAdPlayer::AdsPossible() const {
    return mode_ != LocalAdsMode::Unavailable && OrvelAdManager::adsReady && !offline_ &&
           engine::DeviceServices::Get().IsNetworkReachable();
}

// Asking has a side effect: the first question about a place starts its loading and is answered
// with false. Asked first at 10.0 s, it is available from 10.5 s; asking again in between does not
// restart the wait.
bool LocalAdPlayer::IsRewardedAvailable(std::string_view place) {
    if (!AdsPossible() || showing_) {
        return false;
    }
    auto it = readyAt_.find(place);
    if (it == readyAt_.end()) {
        readyAt_.emplace(std::string(place), gameTime_ + kLoadSeconds);
        return false;
    }
    return gameTime_ + kTimeEpsilon >= it->second;
}

void LocalAdPlayer::ShowRewarded(std::string_view place, std::function<void(bool)> onClose) {
    if (!onClose) {
        onClose = [](bool) {};
    }
    // Done before any check, so a request that is refused also makes the placement load again.
    readyAt_.erase(std::string(place));
    auto answer = [this, &onClose](bool rewarded) {
        // Moves the callback out, so each path may answer once and must return straight after.
        defer_([onClose = std::move(onClose), rewarded] { onClose(rewarded); });
    };
    if (showing_) {
        engine::Log::Warning("Orvel: rewarded ad '{0}' asked for while another ad shows", place);
        answer(false);
        return;
    }
    if (!AdsPossible()) {
        answer(false);
        return;
    }
    switch (mode_) {
        case LocalAdsMode::Reward:
            answer(true);
            return;
        case LocalAdsMode::Abort:
        // AdsPossible has already turned this mode away above; the case keeps the switch complete.
        case LocalAdsMode::Unavailable:
            answer(false);
            return;
        case LocalAdsMode::Screen:
            break;
    }
    Showing showing;
    showing.rewarded = true;
    showing.place = std::string(place);
    showing.onRewardedClose = std::move(onClose);
    Begin(std::move(showing));
}

// False means that no ad comes and onClose is dropped without being called, so the caller has to
// carry on by itself.
bool LocalAdPlayer::ShowInterstitial(std::string_view place, std::function<void()> onClose) {
    if (showing_ || !AdsPossible()) {
        return false;
    }
    if (!onClose) {
        onClose = [] {};
    }
    if (mode_ != LocalAdsMode::Screen) {
        defer_(std::move(onClose));
        return true;
    }
    Showing showing;
    showing.place = std::string(place);
    showing.onInterstitialClose = std::move(onClose);
    Begin(std::move(showing));
    return true;
}

void LocalAdPlayer::Begin(Showing showing) {
    showing.endsAt = realTime_ + kAdSeconds;
    engine::Log::Info("Orvel: showing {0} ad '{1}'", showing.rewarded ? "rewarded" : "interstitial",
                      showing.place);
    showing_ = std::move(showing);
    if (LocalKitOverlay* overlay = overlay_(true)) {
        overlay->ShowAd("Advertisement");
    }
    // The shown seconds start at -1, which matches no real value, so this first refresh sets the
    // label and the close button.
    RefreshOverlay();
}

bool LocalAdPlayer::Close() {
    if (!showing_) {
        return false;
    }
    const bool countdownOver = secondsLeft() <= 0.0;
    if (!showing_->rewarded && !countdownOver) {
        return false;
    }
    Finish(countdownOver);
    return true;
}

double LocalAdPlayer::secondsLeft() const {
    if (!showing_) {
        return 0.0;
    }
    const double left = showing_->endsAt - realTime_;
    return left <= kTimeEpsilon ? 0.0 : left;
}

// Needs an ad on screen. The ad is moved out and showing_ cleared before the callback runs, so the
// callback can start the next ad.
void LocalAdPlayer::Finish(bool rewarded) {
    Showing ended = std::move(*showing_);
    showing_.reset();
    if (LocalKitOverlay* overlay = overlay_(false)) {
        overlay->HideAd();
    }
    engine::Log::Info("Orvel: {0} ad '{1}' closed{2}", ended.rewarded ? "rewarded" : "interstitial",
                      ended.place,
                      ended.rewarded ? (rewarded ? " with its reward" : " early") : "");
    if (ended.rewarded) {
        ended.onRewardedClose(rewarded);
    } else {
        ended.onInterstitialClose();
    }
}

void LocalAdPlayer::Advance(double gameSeconds, double realSeconds) {
    gameTime_ += gameSeconds;
    realTime_ += realSeconds;
    if (showing_) {
        LocalKitOverlay* overlay = overlay_(false);
        // With an overlay present the ad stays up after its countdown until Close is called.
        if (!overlay && secondsLeft() <= 0.0) {
            Finish(true);
            return;
        }
    }
    RefreshOverlay();
}

void LocalAdPlayer::RefreshOverlay() {
    const bool banner = bannerVisible();
    LocalKitOverlay* overlay = overlay_(banner);
    if (!overlay) {
        return;
    }
    overlay->SetBannerVisible(banner);
    if (!showing_) {
        return;
    }
    const double left = secondsLeft();
    // Rounds up so that 2.1 s reads as 3. Taking the margin off first keeps a rounding error such
    // as 2.0000000004 from also showing 3.
    const int shownSeconds = left > 0.0 ? static_cast<int>(std::ceil(left - kTimeEpsilon)) : 0;
    if (shownSeconds == showing_->shownSeconds) {
        return;
    }
    showing_->shownSeconds = shownSeconds;
    if (showing_->rewarded) {
        overlay->SetCountdown(left > 0.0 ? fmt::format("Reward in {0}", shownSeconds)
                                         : std::string("Reward earned"));
        overlay->SetCloseVisible(true);
    } else {
        overlay->SetCountdown(left > 0.0 ? fmt::format("{0}", shownSeconds) : std::string());
        overlay->SetCloseVisible(left <= 0.0);
    }
}

}  // namespace splice
