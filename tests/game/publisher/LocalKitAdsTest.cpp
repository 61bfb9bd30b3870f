/*
 * Checks the ads that LocalOrvelKit plays in each of its modes: when a placement is available,
 * when callbacks come, what the overlay shows, and how the banner and the rating popup behave. A
 * test makes a kit with Kit, calls it and then steps the world or taps a control; stepping the
 * world also moves the kit on, in frames of 0.1 s, so ten frames are one second. The ad manager's
 * ready flag and the device's offline flag are shared by the whole process, so the destructor
 * resets both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/publisher/LocalKitOverlay.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/OrvelApp.hpp"

using namespace splice;

namespace {

constexpr std::string_view kPlace = "ad_rewarded_lootbox";

class LocalKitAdsTest : public ::testing::Test {
protected:
    ~LocalKitAdsTest() override {
        OrvelAdManager::adsReady = true;
        engine::DeviceServices::Get().SetOffline(false);
    }

    LocalOrvelKit& Kit(LocalAdsMode mode, bool offline = false) {
        // Replaces the kit of an earlier call, so references to that one must not be used
        // afterwards.
        kit.emplace(LocalKitSettings{.ads = mode, .offline = offline});
        return *kit;
    }
    void Frames(int n) { world.StepFrames(n); }
    // Taps the middle of a control on the screen.
    void Tap(engine::Component& control) {
        // Press and release happen with no frame between them, so a test sees the effect of the
        // click as soon as Tap returns.
        const engine::UiRect rect =
            control.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Vec2 middle = rect.center();
        engine::UiSystem::Of(world).events().PointerDown(middle);
        engine::UiSystem::Of(world).events().PointerUp(middle);
    }

    // Declared before `kit` and therefore destroyed after it: the world is still there while the
    // kit is torn down.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    std::optional<LocalOrvelKit> kit;
    std::vector<std::string> calls;
};

TEST_F(LocalKitAdsTest, AnsweringModesCallBackOnceOnTheNextFrameNeverInsideTheCall) {
    const struct {
        LocalAdsMode mode;
        bool interstitialShown;
        std::vector<std::string> calls;
    } cases[] = {
        {LocalAdsMode::Reward, true, {"interstitial closed", "rewarded true"}},
        {LocalAdsMode::Abort, true, {"interstitial closed", "rewarded false"}},
        {LocalAdsMode::Unavailable, false, {"rewarded false"}},
    };
    for (const auto& c : cases) {
        LocalOrvelKit& k = Kit(c.mode);
        calls.clear();
        const bool shown = k.showInterstitial(OrvelApp::AD_INTERSTITIAL_PATH_SPLIT,
                                              [this] { calls.push_back("interstitial closed"); });
        // Nobody asked for availability first; the kit answers all the same.
        k.showRewarded(kPlace, [this](bool rewarded) {
            calls.push_back(rewarded ? "rewarded true" : "rewarded false");
        });
        EXPECT_EQ(shown, c.interstitialShown) << ToString(c.mode);
        EXPECT_TRUE(calls.empty()) << ToString(c.mode);
        Frames(1);
        EXPECT_EQ(calls, c.calls) << ToString(c.mode);
        Frames(10);
        EXPECT_EQ(calls, c.calls) << "exactly once: " << ToString(c.mode);
    }
}

TEST_F(LocalKitAdsTest, ARewardedPlacementIsAvailableHalfASecondOfGameTimeAfterItIsAsked) {
    LocalOrvelKit& k = Kit(LocalAdsMode::Reward);
    // The first question starts the load, so it is answered with no. Four frames are too few and
    // the fifth makes 0.5 s.
    EXPECT_FALSE(k.isRewardedAvailable(kPlace));
    Frames(4);  // 0.4 s
    EXPECT_FALSE(k.isRewardedAvailable(kPlace));
    Frames(1);
    EXPECT_TRUE(k.isRewardedAvailable(kPlace));
    // This question also starts the load of the second placement, which the paused second below
    // must not finish.
    EXPECT_FALSE(k.isRewardedAvailable("ad_rewarded_fortune_wheel")) << "each placement loads";

    // Paused game time holds the load back.
    world.time().SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FALSE(k.isRewardedAvailable("ad_rewarded_fortune_wheel"));
    world.time().SetTimeScale(1.0f);

    // A show uses the ad up; the next one loads again.
    k.showRewarded(kPlace, [](bool) {});
    Frames(1);
    // Asking again starts the next load, ready five frames later.
    EXPECT_FALSE(k.isRewardedAvailable(kPlace));
    Frames(5);
    EXPECT_TRUE(k.isRewardedAvailable(kPlace));
}

TEST_F(LocalKitAdsTest, NothingIsAvailableWhenUnavailableOfflineOrTheAdManagerIsStopped) {
    EXPECT_FALSE(Kit(LocalAdsMode::Unavailable).isRewardedAvailable(kPlace));
    // A second is twice the load time, so the answer is no because of the mode and not because the
    // ad is still loading.
    Frames(10);
    EXPECT_FALSE(kit->isRewardedAvailable(kPlace));

    LocalOrvelKit& offline = Kit(LocalAdsMode::Reward, true);
    // Called only to start a load; the answer is not needed.
    offline.isRewardedAvailable(kPlace);
    Frames(10);
    EXPECT_FALSE(offline.isRewardedAvailable(kPlace));
    EXPECT_FALSE(offline.showInterstitial(OrvelApp::AD_INTERSTITIAL_PATH_SPLIT, [] {}));

    LocalOrvelKit& k = Kit(LocalAdsMode::Reward);
    k.isRewardedAvailable(kPlace);
    Frames(10);
    // The ad has had time to load by now, so it is this flag alone that makes it unavailable.
    OrvelAdManager::adsReady = false;
    EXPECT_FALSE(k.isRewardedAvailable(kPlace));
    EXPECT_FALSE(k.showInterstitial(OrvelApp::AD_INTERSTITIAL_PATH_SPLIT, [] {}));
    std::vector<bool> results;
    k.showRewarded(kPlace, [&](bool rewarded) { results.push_back(rewarded); });
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    OrvelAdManager::adsReady = true;
    EXPECT_FALSE(k.isRewardedAvailable(kPlace)) << "the show used the ad up; it loads again";
    Frames(5);
    EXPECT_TRUE(k.isRewardedAvailable(kPlace));

    // The kit's own offline setting is off here, so either of the two is enough to stop ads.
    engine::DeviceServices::Get().SetOffline(true);
    EXPECT_FALSE(k.isRewardedAvailable(kPlace)) << "the device's reachability counts too";
}

TEST_F(LocalKitAdsTest, AScreenInterstitialClosesWithItsButtonOnceTheCountdownEnds) {
    LocalOrvelKit& k = Kit(LocalAdsMode::Screen);
    int closed = 0;
    ASSERT_TRUE(k.showInterstitial(OrvelApp::AD_INTERSTITIAL_LEVEL_STARTED, [&] { ++closed; }));
    LocalKitOverlay* overlay = k.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->adVisible());
    EXPECT_FALSE(overlay->closeVisible());
    // The refused ad must not call back either; `closed` would otherwise end at 2.
    EXPECT_FALSE(k.showInterstitial(OrvelApp::AD_INTERSTITIAL_PATH_SPLIT, [&] { ++closed; }))
        << "one ad at a time";

    Frames(1);
    // The seconds left are rounded up: 2.9 s reads "3", and after sixteen frames 1.4 s reads "2".
    EXPECT_EQ(overlay->countdownText(), "3");
    EXPECT_FALSE(k.CloseAd()) << "no closing before the countdown ends";
    Frames(15);
    EXPECT_EQ(overlay->countdownText(), "2");
    // Ads count real time: a paused game does not hold them.
    world.time().SetTimeScale(0.0f);
    // Frame 29, or 2.9 s: one frame short of the end, with the last thirteen played while the game
    // is paused.
    Frames(13);
    EXPECT_FALSE(overlay->closeVisible());
    EXPECT_EQ(closed, 0);
    Frames(1);  // 3 s
    EXPECT_TRUE(overlay->closeVisible());
    EXPECT_EQ(closed, 0) << "the ad waits for its close button";
    Frames(20);
    EXPECT_EQ(closed, 0);

    Tap(*overlay->closeButton());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlay->adVisible());
    EXPECT_FALSE(k.isAdShowing());
    Frames(5);
    EXPECT_EQ(closed, 1);
}

TEST_F(LocalKitAdsTest, AScreenRewardedAdRewardsOnlyWhenClosedAfterItsCountdown) {
    LocalOrvelKit& k = Kit(LocalAdsMode::Screen);
    std::vector<bool> results;
    auto record = [&](bool rewarded) { results.push_back(rewarded); };

    k.showRewarded(kPlace, record);
    Frames(1);
    LocalKitOverlay* overlay = k.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->closeVisible()) << "a rewarded ad may be left at any time";
    EXPECT_EQ(overlay->countdownText(), "Reward in 3");
    // Eleven frames make 1.1 s of the 3 s countdown, so closing now earns nothing.
    Frames(10);
    Tap(*overlay->closeButton());
    EXPECT_EQ(results, std::vector<bool>{false});

    k.showRewarded(kPlace, record);
    // Exactly 3 s. The reward is earned but not yet reported: the callback waits for the close
    // button.
    Frames(30);
    EXPECT_EQ(overlay->countdownText(), "Reward earned");
    EXPECT_EQ(results.size(), 1u);
    Tap(*overlay->closeButton());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));

    // A second ad asked for while one shows is answered "not rewarded" on the next frame.
    k.showRewarded(kPlace, record);
    // The refusal goes to the second caller only; the first ad stays on screen and has not
    // answered yet.
    k.showRewarded("ad_rewarded_fortune_wheel", record);
    Frames(1);
    EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(k.isAdShowing());
}

TEST_F(LocalKitAdsTest, WithoutAWorldAScreenAdClosesByItselfWithItsReward) {
    LocalOrvelKit& k = Kit(LocalAdsMode::Screen);
    std::optional<bool> result;
    {
        // The overlay is built in the current world, so it goes when this one is destroyed and
        // leaves no button to press.
        engine::World other;  // the current world while it lives
        k.showRewarded(kPlace, [&](bool rewarded) { result = rewarded; });
        ASSERT_NE(k.overlay(), nullptr);
    }
    // No world steps the kit now, so the test moves it by hand: 1 s is too short, and 1 + 2 = 3 s
    // completes the countdown.
    k.Advance(1.0, 1.0);
    EXPECT_FALSE(result.has_value());
    k.Advance(2.0, 2.0);
    EXPECT_EQ(result, true);
}

TEST_F(LocalKitAdsTest, TheBannerShowsFromInitUntilHidden) {
    LocalOrvelKit& k = Kit(LocalAdsMode::Screen);
    EXPECT_FALSE(k.bannerVisible());
    k.init(OrvelApp::MakeConfig());
    Frames(1);
    ASSERT_NE(k.overlay(), nullptr);
    EXPECT_TRUE(k.bannerVisible());
    EXPECT_TRUE(k.overlay()->bannerVisible());
    // The overlay follows this flag on the next frame, whereas hideBanner below takes effect
    // inside the call.
    OrvelAdManager::adsReady = false;
    Frames(1);
    EXPECT_FALSE(k.overlay()->bannerVisible());
    OrvelAdManager::adsReady = true;
    Frames(1);
    EXPECT_TRUE(k.overlay()->bannerVisible());
    k.hideBanner();
    EXPECT_FALSE(k.bannerVisible());
    EXPECT_FALSE(k.overlay()->bannerVisible());
    // Hiding lasts: later frames must not bring the banner back although ads are ready.
    Frames(3);
    EXPECT_FALSE(k.overlay()->bannerVisible());

    OrvelConfig noBanner = OrvelApp::MakeConfig();
    noBanner.disableAutoBanner = true;
    LocalOrvelKit& quiet = Kit(LocalAdsMode::Screen);
    quiet.init(noBanner);
    Frames(1);
    EXPECT_FALSE(quiet.bannerVisible());
}

TEST_F(LocalKitAdsTest, TheRateAppPopupIsOfferedOnceAtTheThirdLevelStart) {
    LocalOrvelKit& k = Kit(LocalAdsMode::Reward);
    std::vector<bool> answers;
    for (int level = 1; level <= 5; ++level) {
        k.trackLevelStarted(level);
        // The questions at levels 1 and 2 are turned down without using up the one offer.
        answers.push_back(k.showCustomRateAppPopup(0));
        if (level == 3) {
            answers.push_back(k.showCustomRateAppPopup(0));
        }
    }
    // Six answers for five levels, because level 3 is asked twice: the first time gets the popup,
    // the second does not.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, false}));
}

}  // namespace
