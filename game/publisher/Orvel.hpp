#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/publisher/OrvelConfig.hpp"
#include "game/publisher/OrvelGameConfig.hpp"
#include "game/publisher/OrvelLanguage.hpp"

namespace splice {

// Everything the game asks of the publisher's services kit, under the kit's own names. A kit
// that reaches real services implements this; LocalOrvelKit simulates one on this machine.
//
// What callers rely on:
// - gameConfig() always answers, and writes into the record reach later reads.
// - showInterstitial() true: the callback runs once, later, when the ad closes; false: nothing
//   is shown and the callback never runs.
// - showRewarded(): the callback runs exactly once, later, with whether the reward was earned.
// - No callback runs inside the call that hands it over.
class IOrvelKit {
public:
    virtual ~IOrvelKit() = default;

    // Start-up.
    virtual void init(const OrvelConfig& withConfig) = 0;
    virtual bool isInitialized() = 0;
    // 0..1 while starting; 1 once initialised.
    virtual float initializedProgress() = 0;

    // The current remote configuration; always there, and writes into it reach later reads.
    virtual OrvelGameConfig& gameConfig() = 0;

    // Analytics.
    virtual void trackLevelStarted(int level) = 0;
    virtual void trackLevelCompleted(int level, int score) = 0;
    virtual void trackLevelFailed(int level, int score) = 0;
    virtual void trackChunkStarted(std::string_view name, int sequenceNumber) = 0;
    virtual void trackChunkCompleted() = 0;
    virtual void trackChunkFailed() = 0;
    virtual void trackEvent(std::string_view eventName) = 0;
    virtual void trackRewardedOffer(std::string_view place, std::string_view extra) = 0;
    // An ad started playing on an in-world placement (`placement` is its name) during `level`.
    // A kit without in-world ads ignores it.
    virtual void trackAdPlacementImpression(std::string_view /*placement*/, int /*level*/) {}

    // Advertisements.
    virtual bool isRewardedAvailable(std::string_view place) = 0;
    virtual void showRewarded(std::string_view place, std::function<void(bool)> onClose) = 0;
    virtual bool showInterstitial(std::string_view place, std::function<void()> onClose) = 0;
    virtual void hideBanner() = 0;
    // True when the game should show its own rate-us widget now.
    virtual bool showCustomRateAppPopup(int rate) = 0;

    // Texts in the current language.
    virtual bool hasLocalizedMessage(std::string_view key) = 0;
    // The text of `key`, empty when there is none. With every value empty the text comes as
    // written, {0}-style placeholders included; otherwise {0}..{4} are replaced by the values.
    virtual std::string getLocalizedString(std::string_view key, std::string_view val1,
                                           std::string_view val2, std::string_view val3,
                                           std::string_view val4, std::string_view val5) = 0;
    std::string getLocalizedString(std::string_view key) {
        return getLocalizedString(key, {}, {}, {}, {}, {});
    }
    virtual void changeLanguage(OrvelLanguage language) = 0;
    virtual OrvelLanguage currentLanguage() = 0;
};

// The kit's ad manager switch: false stops every ad of the kit (nothing is available or shown,
// the banner hides), true brings them back. The debug console writes it.
struct OrvelAdManager {
    static inline bool adsReady = true;
};

// The game's access point to the kit: `Orvel::gameConfig().levelsContainer`,
// `Orvel::Kit().trackLevelStarted(level)`. Until a kit is installed, a built-in local kit
// answers: defaults for the configuration, no texts, no files, and ads that are granted a
// frame after they are asked for.
class Orvel {
public:
    static IOrvelKit& Kit();
    // Installs `kit` (not owned; it must outlive its installation). Null goes back to the
    // built-in kit.
    static void Install(IOrvelKit* kit);

    static OrvelGameConfig& gameConfig() { return Kit().gameConfig(); }
};

}  // namespace splice
