#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/publisher/AnalyticsLog.hpp"
#include "game/publisher/LocalAdPlayer.hpp"
#include "game/publisher/LocalKitSettings.hpp"
#include "game/publisher/LocalizedTexts.hpp"
#include "game/publisher/Orvel.hpp"

namespace engine {
class World;
}  // namespace engine

namespace splice {

class LocalKitDriver;
class LocalKitOverlay;

// The publisher kit simulated on this machine, for development, tests and offline play.
//
// - Start-up: init() starts a progress that reaches 1 after the settings' initSeconds of game
//   time (at the next step when that is 0, the default); the kit is initialised from then on
//   and calls the config's remoteConfigUpdated once.
// - Analytics: every kit call except the polls (isInitialized, initializedProgress,
//   gameConfig, isRewardedAvailable, the text look-ups) is one line of
//   DATA/analytics.jsonl: {"call":"<name>", <arguments by name>}.
// - Remote configuration: the defaults, then DATA/remote_config.json (a bad file is a warning
//   and is ignored), then settings.configFile (a bad file is configError()).
// - Ads as LocalAdPlayer describes; a banner strip from init (unless the config disables it)
//   until hideBanner().
// - Rate-app: true once, at the third level start (counted by trackLevelStarted).
// - Texts: LocalizedTexts in the device's language (English when the device's is unknown),
//   or in the config's overrideSystemLanguage from init on when that is not `Unknown`.
//
// Time comes from a LocalKitDriver component the kit adds to the current world when it is
// first used there; Advance() may also be called directly.
class LocalOrvelKit final : public IOrvelKit {
public:
    static constexpr const char* kRemoteConfigFileName = "remote_config.json";

    explicit LocalOrvelKit(LocalKitSettings settings = {});
    ~LocalOrvelKit() override;
    LocalOrvelKit(const LocalOrvelKit&) = delete;
    LocalOrvelKit& operator=(const LocalOrvelKit&) = delete;

    void init(const OrvelConfig& withConfig) override;
    bool isInitialized() override;
    float initializedProgress() override;
    OrvelGameConfig& gameConfig() override { return gameConfig_; }

    void trackLevelStarted(int level) override;
    void trackLevelCompleted(int level, int score) override;
    void trackLevelFailed(int level, int score) override;
    void trackChunkStarted(std::string_view name, int sequenceNumber) override;
    void trackChunkCompleted() override;
    void trackChunkFailed() override;
    void trackEvent(std::string_view eventName) override;
    void trackRewardedOffer(std::string_view place, std::string_view extra) override;

    bool isRewardedAvailable(std::string_view place) override;
    void showRewarded(std::string_view place, std::function<void(bool)> onClose) override;
    bool showInterstitial(std::string_view place, std::function<void()> onClose) override;
    void hideBanner() override;
    bool showCustomRateAppPopup(int rate) override;

    bool hasLocalizedMessage(std::string_view key) override;
    using IOrvelKit::getLocalizedString;
    std::string getLocalizedString(std::string_view key, std::string_view val1,
                                   std::string_view val2, std::string_view val3,
                                   std::string_view val4, std::string_view val5) override;
    void changeLanguage(OrvelLanguage language) override;
    OrvelLanguage currentLanguage() override { return texts_.language(); }

    // ---- The local kit's own. ----

    // One step: `gameSeconds` of scaled and `realSeconds` of unscaled time have passed.
    // Deferred callbacks run first, then start-up and the ad on screen move on.
    void Advance(double gameSeconds, double realSeconds);
    // Steps with `world` from now on (done by itself with the current world when used).
    void AttachTo(engine::World& world);
    void ForgetDriver(const LocalKitDriver& driver);

    // The simulated ad's close button.
    bool CloseAd() { return ads_.Close(); }
    bool isAdShowing() const { return ads_.isShowing(); }
    double adSecondsLeft() const { return ads_.secondsLeft(); }
    bool bannerVisible() const { return ads_.bannerVisible(); }
    // What the kit draws, in the current world; null when nothing was drawn there yet.
    LocalKitOverlay* overlay() const;

    const LocalKitSettings& settings() const { return settings_; }
    const OrvelConfig& config() const { return config_; }
    const AnalyticsLog& analytics() const { return analytics_; }
    // Why settings.configFile could not be applied; empty when it was (or there is none).
    const std::string& configError() const { return configError_; }

private:
    void EnsureDriven();
    LocalKitOverlay* Overlay(bool create);
    void Defer(std::function<void()> callback);
    void Track(nlohmann::ordered_json entry);

    LocalKitSettings settings_;
    OrvelConfig config_;
    OrvelGameConfig gameConfig_;
    std::string configError_;
    AnalyticsLog analytics_;
    LocalizedTexts texts_;
    LocalAdPlayer ads_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::function<void()>> running_;
    engine::Ref<LocalKitDriver> driver_;
    engine::Ref<LocalKitOverlay> overlay_;
    double gameTime_ = 0.0;
    double initStartedAt_ = -1.0;  // game time; negative before init
    bool initialized_ = false;
    int levelStarts_ = 0;
    bool rateAppOffered_ = false;
    std::set<std::string, std::less<>> missingKeys_;  // warned about once each
};

// The kit the app installs: reads the remote configuration layers and opens the analytics
// log. Null, with `error` naming the problem, when settings.configFile cannot be applied (the
// app stops with a usage error then).
std::unique_ptr<LocalOrvelKit> CreateLocalKit(const LocalKitSettings& settings, std::string& error);

}  // namespace splice
