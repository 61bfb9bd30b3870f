/*
 * Drives one rewarded-ad offer from waiting to its result, using a fake kit and real taps on a
 * small canvas. ShowOffer starts a poll that turns a spinner until the kit has an ad and the
 * device is online; taking the offer then switches input off until the ad closes. The outcome goes
 * to a callback and an event, after which the player may try again or decline. The installed kit,
 * the ad-running flag and the offline switch are shared by the whole process, so the fixture sets
 * and clears them around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeRewardedKit.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/AdsWraper.hpp"
#include "game/publisher/OrvelApp.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace splice;
using engine::Vec2;
using Result = AdsMediator::ResultMediator;

namespace {

// One offer on a 540x960 screen: the offer button in the middle, the no-thanks button below,
// a spinner and a ready marker; the interface root's input switch is the canvas's raycaster.
class AdsMediatorTest : public ::testing::Test {
protected:
    AdsMediatorTest() {
        Orvel::Install(&kit);
        // Simulated ads are turned off so that the fake kit decides when an ad is available and
        // how it ends.
        AdsWraper::useSimulatedAds = false;
        AdsWraper::IsAdsProcess = false;
        screens = ui.canvasObject->AddComponent<UIScreens>();
        engine::GameObject& offer = *ui.AddRect("Offer", nullptr, {1080, 1920}).gameObject();
        takeOffer = MakeButton("Boost", &offer, {0, 0});
        noThanks = MakeButton("NoThanks", &offer, {0, -400});
        spinner = &ui.world.CreateGameObject("Spinner", &offer.transform());
        marker = &ui.world.CreateGameObject("Marker", &offer.transform());
        // The mediator joins an active object before its buttons and markers are assigned, so no
        // offer may be shown until this constructor has finished.
        mediator = offer.AddComponent<AdsMediator>();
        mediator->progress = spinner;
        mediator->available = marker;
        mediator->takeOffer = takeOffer;
        mediator->noThanks = noThanks;
        mediator->OnLoadOffer.Subscribe([this] { ++loadOffers; });
        mediator->OnResult.Subscribe([this](Result r) { resultEvents.push_back(r); });
    }
    ~AdsMediatorTest() override {
        // The kit is a member of this fixture, so it is withdrawn before it is destroyed. The two
        // resets below keep an ad left open or an offline device from reaching the next test.
        Orvel::Install(nullptr);
        engine::DeviceServices::Get().SetOffline(false);
        AdsWraper::IsAdsProcess = false;
    }

    engine::Button* MakeButton(const char* name, engine::GameObject* parent, Vec2 position) {
        engine::Image& image = ui.AddImage(name, parent, {400, 160}, position);
        return image.gameObject()->AddComponent<engine::Button>();
    }
    // Canvas units to screen pixels: the canvas is scaled by 0.5 about the screen's centre.
    void Tap(Vec2 canvasPosition) {
        // The screen's centre is (270, 480). The no-thanks button at (0, -400) is therefore tapped
        // at (270, 280).
        const Vec2 screen = Vec2(270, 480) + canvasPosition * 0.5f;
        ui.ui.events().PointerDown(screen);
        ui.ui.events().PointerUp(screen);
    }
    void TapOffer() { Tap({0, 0}); }
    void TapNoThanks() { Tap({0, -400}); }
    void StartOffer() {
        mediator->ShowOffer("ad_rewarded_frog");
        // Set after ShowOffer, so a result raised during that call would not be recorded in
        // callbacks.
        mediator->callbackResult = [this](Result r) { callbacks.push_back(r); };
    }
    void ReadyOffer() {
        StartOffer();
        kit.rewardedAvailable = true;
        // The poll runs every 0.1 s, so 0.2 s is enough for it to notice the ad. If the assertion
        // below fails, it ends this helper but not the test that called it.
        ui.world.RunFor(0.2);
        ASSERT_TRUE(mediator->isClickAvailable);
    }
    bool InputOn() const { return screens->IsInteractable(); }

    offertest::FakeRewardedKit kit;
    uitest::UiFixture ui;
    UIScreens* screens = nullptr;
    AdsMediator* mediator = nullptr;
    engine::Button* takeOffer = nullptr;
    engine::Button* noThanks = nullptr;
    engine::GameObject* spinner = nullptr;
    engine::GameObject* marker = nullptr;
    std::vector<Result> callbacks;
    // Holds the outcomes of ads. Declining reaches callbacks but not this list.
    std::vector<Result> resultEvents;
    int loadOffers = 0;
};

TEST_F(AdsMediatorTest, WaitingSpinnerTurnsFortyFiveDegreesPerTenthOfASecondUntilAnAdIsReady) {
    StartOffer();
    EXPECT_EQ(kit.offers, std::vector<std::string>{"ad_rewarded_frog"});
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_FALSE(marker->activeSelf());

    ui.world.RunFor(1.0);
    EXPECT_FLOAT_EQ(mediator->angle, 450.0f);  // ten polls in one second
    // Ten polls add 10 * 45 = 450 degrees. The spinner was last set before the tenth addition, at
    // 405 degrees, which reads as 45 after a full turn.
    EXPECT_NEAR(spinner->transform().localEulerAngles().z, 45.0f, 0.01f);  // set before a step
    EXPECT_FALSE(mediator->isRewardedAvailable);

    kit.rewardedAvailable = true;
    ui.world.RunFor(0.1);
    EXPECT_TRUE(mediator->isRewardedAvailable);
    EXPECT_TRUE(mediator->isClickAvailable);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_TRUE(takeOffer->IsInteractable());
    const float stopped = mediator->angle;
    // Half a second would bring five more polls and 225 more degrees if the poll were still
    // running.
    ui.world.RunFor(0.5);
    EXPECT_EQ(mediator->angle, stopped);  // no polling once ready
}

TEST_F(AdsMediatorTest, ADoubleTapStartsOneAdAndInputReturnsWhenItCloses) {
    ReadyOffer();
    TapOffer();
    TapOffer();             // input is off: the raycaster drops it
    // Calling the mediator directly goes around the raycaster, so here the mediator itself has to
    // refuse the second start.
    mediator->TakeOffer();  // and a consumer's call finds the ad running
    EXPECT_EQ(kit.shown, std::vector<std::string>{"ad_rewarded_frog"});
    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(takeOffer->IsInteractable());
    EXPECT_FALSE(noThanks->gameObject()->activeSelf());
    EXPECT_TRUE(AdsWraper::IsAdsProcess);

    kit.CloseAd(true);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(AdsWraper::IsAdsProcess);
    EXPECT_EQ(callbacks, std::vector<Result>{Result::AdsDone});
    EXPECT_EQ(resultEvents, std::vector<Result>{Result::AdsDone});
    kit.lastClose(false);  // a kit answering twice: the offer hears the first answer only
    EXPECT_EQ(callbacks, std::vector<Result>{Result::AdsDone});
    EXPECT_EQ(resultEvents.size(), 1u);
}

TEST_F(AdsMediatorTest, ATapOnAReadyAdBeforeThePollMarkedItStartsExactlyOneAd) {
    StartOffer();
    kit.rewardedAvailable = true;  // the poll has not run since
    // The last poll found nothing, so the mark is out of date. TakeOffer has to ask for an ad
    // itself, and its second call must find the first ad already running.
    ASSERT_FALSE(mediator->isClickAvailable);
    mediator->TakeOffer();
    mediator->TakeOffer();
    EXPECT_EQ(kit.shown.size(), 1u);
    EXPECT_FALSE(InputOn());  // the ad is on screen
    kit.CloseAd(false);
    EXPECT_TRUE(InputOn());
}

TEST_F(AdsMediatorTest, AnAbortedAdShowsNoThanksAtOnceAndOneTapReportsNoThanksOnce) {
    ReadyOffer();
    TapOffer();
    kit.CloseAd(false);
    EXPECT_EQ(callbacks, std::vector<Result>{Result::AdsAbort});
    // The button appears without the three seconds a fresh offer makes the player wait.
    EXPECT_TRUE(noThanks->gameObject()->activeSelf());
    EXPECT_TRUE(noThanks->IsInteractable());
    EXPECT_TRUE(spinner->activeSelf());  // waiting again: the offer can be taken again
    EXPECT_TRUE(InputOn());

    TapNoThanks();
    // The first tap has settled the offer, so this one must add nothing to callbacks.
    TapNoThanks();
    EXPECT_EQ(callbacks, (std::vector<Result>{Result::AdsAbort, Result::NoThanks}));
    EXPECT_EQ(resultEvents, std::vector<Result>{Result::AdsAbort});  // NoThanks is not an ad
}

TEST_F(AdsMediatorTest, AFreshOfferShowsNoThanksAfterThreeSecondsOfRealTimeEvenWhilePaused) {
    // A time scale of zero stops game time, so the wait can end only if it is counted in real
    // time.
    ui.world.time().SetTimeScale(0.0f);
    StartOffer();
    EXPECT_FALSE(noThanks->gameObject()->activeSelf());
    ui.world.RunFor(2.9);
    EXPECT_FALSE(noThanks->gameObject()->activeSelf());
    // The hidden button must not take the tap. After the next 0.15 s, 3.05 s have passed and the
    // same tap counts.
    TapNoThanks();
    EXPECT_TRUE(callbacks.empty());
    ui.world.RunFor(0.15);
    EXPECT_TRUE(noThanks->gameObject()->activeSelf());
    EXPECT_TRUE(noThanks->IsInteractable());
    TapNoThanks();
    EXPECT_EQ(callbacks, std::vector<Result>{Result::NoThanks});
}

TEST_F(AdsMediatorTest, AnOfflineTapKeepsTheOfferTappableAndReportsLoadOffer) {
    kit.rewardedAvailable = true;
    StartOffer();
    // The kit does have an ad, so it is the missing connection alone that keeps the offer from
    // becoming ready.
    engine::DeviceServices::Get().SetOffline(true);
    ui.world.RunFor(0.5);  // offline, the poll never marks the offer ready
    EXPECT_FALSE(mediator->isRewardedAvailable);

    TapOffer();
    EXPECT_EQ(loadOffers, 1);
    EXPECT_TRUE(kit.shown.empty());
    // Offline the button stays usable, so each further tap can report OnLoadOffer again. Online
    // without an ad, it is locked after the first tap until the poll finds one.
    EXPECT_TRUE(takeOffer->IsInteractable());
    EXPECT_TRUE(spinner->activeSelf());
    EXPECT_TRUE(InputOn());
    TapOffer();
    EXPECT_EQ(loadOffers, 2);
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(AdsMediatorTest, OnlineWithoutAnAdTheButtonWaitsForThePoll) {
    StartOffer();
    TapOffer();
    EXPECT_EQ(loadOffers, 1);
    // Only the offer button is locked here. Input as a whole stays on because no ad is covering
    // the screen.
    EXPECT_FALSE(takeOffer->IsInteractable());
    EXPECT_TRUE(InputOn());
    kit.rewardedAvailable = true;
    ui.world.RunFor(0.2);
    EXPECT_TRUE(takeOffer->IsInteractable());
    TapOffer();
    EXPECT_EQ(kit.shown.size(), 1u);
}

TEST_F(AdsMediatorTest, AnAdClosingAfterItsOfferIsGoneStillTurnsInputBackOn) {
    ReadyOffer();
    TapOffer();
    ASSERT_FALSE(InputOn());
    // The ad outlives the mediator, so closing it has to restore input without going through the
    // destroyed object, and no result may be reported. The mediator pointer must not be used after
    // this line.
    ui.world.DestroyImmediate(*mediator->gameObject());
    kit.CloseAd(true);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(callbacks.empty());
}

TEST_F(AdsMediatorTest, DisableHidesTheOfferAndStopsThePoll) {
    StartOffer();
    mediator->Disable();
    // An ad becomes available after the offer was disabled. A poll still running would show the
    // marker within the next half second.
    kit.rewardedAvailable = true;
    ui.world.RunFor(0.5);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_FALSE(takeOffer->gameObject()->activeSelf());
    EXPECT_FALSE(noThanks->gameObject()->activeSelf());
    // Disable is not final: a new offer starts the poll again, and the ad already waiting in the
    // kit is found within 0.2 s.
    mediator->ShowOffer(OrvelApp::AD_REWARDED_FORTUNE_WHEEL);
    ui.world.RunFor(0.2);
    EXPECT_TRUE(marker->activeSelf());
}

}  // namespace
