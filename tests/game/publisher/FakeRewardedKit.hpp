#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/publisher/LocalizedFormat.hpp"
#include "game/publisher/LocalizedTexts.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelGameConfig.hpp"
#include "tests/game/support/GameTexts.hpp"

namespace offertest {

// A kit whose rewarded ads the test drives: availability is a flag, every showRewarded is
// recorded and its close callback is kept for the test to call.
class FakeRewardedKit final : public splice::IOrvelKit {
public:
    bool rewardedAvailable = false;
    std::vector<std::string> shown;   // places of showRewarded calls, in order
    std::vector<std::string> offers;  // places of trackRewardedOffer calls
    std::function<void(bool)> pendingClose;
    std::function<void(bool)> lastClose;  // a copy, for playing a kit that answers twice

    void CloseAd(bool rewarded) {
        auto close = std::move(pendingClose);
        pendingClose = nullptr;
        if (close) {
            close(rewarded);
        }
    }

    void init(const splice::OrvelConfig&) override {}
    bool isInitialized() override { return true; }
    float initializedProgress() override { return 1.0f; }
    splice::OrvelGameConfig& gameConfig() override { return config_; }
    void trackLevelStarted(int) override {}
    void trackLevelCompleted(int, int) override {}
    void trackLevelFailed(int, int) override {}
    void trackChunkStarted(std::string_view, int) override {}
    void trackChunkCompleted() override {}
    void trackChunkFailed() override {}
    void trackEvent(std::string_view) override {}
    void trackRewardedOffer(std::string_view place, std::string_view) override {
        offers.emplace_back(place);
    }
    bool isRewardedAvailable(std::string_view) override { return rewardedAvailable; }
    void showRewarded(std::string_view place, std::function<void(bool)> onClose) override {
        shown.emplace_back(place);
        lastClose = onClose;
        pendingClose = std::move(onClose);
    }
    bool showInterstitial(std::string_view, std::function<void()>) override { return false; }
    void hideBanner() override {}
    bool showCustomRateAppPopup(int) override { return false; }
    // The game's own texts in English, so that keyed labels read as in the game.
    bool hasLocalizedMessage(std::string_view key) override { return texts_.Find(key) != nullptr; }
    std::string getLocalizedString(std::string_view key, std::string_view val1,
                                   std::string_view val2, std::string_view val3,
                                   std::string_view val4, std::string_view val5) override {
        const std::string* text = texts_.Find(key);
        if (!text) {
            return {};
        }
        const std::array<std::string_view, 5> values{val1, val2, val3, val4, val5};
        const bool none =
            std::all_of(values.begin(), values.end(), [](std::string_view v) { return v.empty(); });
        return none ? *text : splice::FormatLocalized(*text, values);
    }
    void changeLanguage(splice::OrvelLanguage) override {}
    splice::OrvelLanguage currentLanguage() override { return splice::OrvelLanguage::English; }

private:
    splice::OrvelGameConfig config_;
    splice::LocalizedTexts texts_{splice::test::WithGameTexts().localizationFolder};
};

}  // namespace offertest
