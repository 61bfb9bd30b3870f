/*
 * Plays the fortune wheel widget through its three endings: a watched ad, an offer that is
 * declined or aborted, and a second showing after a win. A rig builds the widget over a fake ad
 * kit, and the tests act as player and ad by taking the offer and closing the ad. The rig records
 * finished spins in one list and departures in another, so the tests can check order and count as
 * well as what is on screen. Time passes only when a test steps the world.
 */
#include <gtest/gtest.h>

#include "FortuneWheelTestRig.hpp"

using namespace splice;
using offertest::FortuneWheelRig;
using Result = AdsMediator::ResultMediator;

namespace {

TEST(FortuneWheelWidgetTest, AWatchedAdSpinsAndThePrizeShowsThenTheWidgetLeavesWithIt) {
    FortuneWheelRig rig(4);
    rig.ShowAndTakeOffer();
    EXPECT_EQ(rig.kit.offers, std::vector<std::string>{"ad_rewarded_fortune_wheel"});
    ASSERT_EQ(rig.kit.shown, std::vector<std::string>{"ad_rewarded_fortune_wheel"});
    rig.kit.CloseAd(true);
    EXPECT_FALSE(rig.boost->gameObject()->activeSelf());
    EXPECT_TRUE(rig.wheel->_spinning);

    int frames = 0;
    // The 1000 frame limit keeps a wheel that never finishes from hanging the run; the size check
    // after the loop then fails instead.
    while (rig.completed.empty() && frames < 1000) {
        rig.ui.world.StepFrames(1);
        ++frames;
    }
    ASSERT_EQ(rig.completed.size(), 1u);
    FortuneWheelWidget::Storable* prize = rig.completed[0];
    // The reported prize has to be the item at the index where the wheel says it stopped, not
    // merely one of the items.
    EXPECT_EQ(prize, rig.items[static_cast<size_t>(rig.wheel->lastResult())].get());
    EXPECT_EQ(rig.widget->fortuneWheelStorable, prize);
    EXPECT_TRUE(rig.widget->prizeActivated);

    // From the prize: 1 s with the wheel, its 0.3 s fade, 0.5 s on, the prize's 0.3 s fade
    // in, 2 s of prize, then the widget leaves and fades out over 0.3 s.
    struct Check {
        double at;
        float wheelAlpha;
        float prizeAlpha;
        size_t left;
        bool active;
    };
    const Check checks[] = {
        {0.95, 1.0f, 0.0f, 0, true}, {1.35, 0.0f, 0.0f, 0, true}, {1.85, 0.0f, 1.0f, 0, true},
        {3.45, 0.0f, 1.0f, 0, true}, {3.55, 0.0f, 1.0f, 1, true}, {3.9, 0.0f, 0.0f, 1, false},
    };
    double now = 0.0;
    for (const Check& check : checks) {
        SCOPED_TRACE(check.at);
        // The table holds times since the prize, so each pass runs just the difference: from 0.95
        // to 1.35 is 0.4 s.
        rig.ui.world.RunFor(check.at - now);
        now = check.at;
        EXPECT_NEAR(rig.wheelGroup->alpha, check.wheelAlpha, 1e-3f);
        if (check.left == 0) {  // leaving fades the prize out with the widget
            EXPECT_NEAR(rig.prizeGroup->alpha, check.prizeAlpha, 1e-3f);
        }
        EXPECT_EQ(rig.left.size(), check.left);
        EXPECT_EQ(rig.root->activeSelf(), check.active);
    }
    EXPECT_EQ(rig.left, std::vector<FortuneWheelWidget::Storable*>{prize});
    EXPECT_EQ(rig.completed.size(), 1u);
}

TEST(FortuneWheelWidgetTest, DecliningOrAnAbortedAdClosesWithNoPrize) {
    for (Result result : {Result::NoThanks, Result::AdsAbort}) {
        SCOPED_TRACE(static_cast<int>(result));
        FortuneWheelRig rig(3);
        rig.widget->Show(false);
        if (result == Result::NoThanks) {
            rig.ui.world.RunFor(3.1);  // the no-thanks button shows after 3 s
            ASSERT_TRUE(rig.noThanks->gameObject()->activeSelf());
            // A press and release at one spot, y = 40, go through the event system, so the button
            // has to be reachable on screen as well as wired.
            rig.ui.ui.events().PointerDown({270, 480 - 440});
            rig.ui.ui.events().PointerUp({270, 480 - 440});
        } else {
            rig.ShowAndTakeOffer();
            rig.kit.CloseAd(false);
        }
        // A single null entry means the widget left once without a prize. It is recorded before
        // the fade, which the 0.35 s below then covers.
        EXPECT_EQ(rig.left, std::vector<FortuneWheelWidget::Storable*>{nullptr});
        rig.ui.world.RunFor(0.35);
        EXPECT_FALSE(rig.root->activeSelf());
        EXPECT_TRUE(rig.completed.empty());
        EXPECT_FALSE(rig.wheel->_spinning);
        EXPECT_EQ(rig.left.size(), 1u);
    }
}

TEST(FortuneWheelWidgetTest, ShowingAgainRebuildsTheWheelFromZeroAndForgetsThePrize) {
    FortuneWheelRig rig(4);
    rig.ShowAndTakeOffer();
    rig.kit.CloseAd(true);
    rig.ui.world.RunFor(12.0);
    ASSERT_EQ(rig.left.size(), 1u);
    ASSERT_NE(rig.left[0], nullptr);

    rig.widget->Show(true);
    EXPECT_EQ(rig.widget->fortuneWheelStorable, nullptr);
    EXPECT_FALSE(rig.widget->prizeActivated);
    EXPECT_NEAR(rig.CenterAngle(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig.wheelGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(rig.prizeGroup->alpha, 0.0f);
    EXPECT_FALSE(rig.prizeGroup->interactable);
    EXPECT_TRUE(rig.boost->gameObject()->activeSelf());
    rig.ui.world.RunFor(0.1);
    size_t live = 0;
    // Empty entries are skipped, and the child count below has to agree, so four old segments left
    // behind in the list or under the wheel would show up as 8.
    for (auto& segment : rig.wheel->segments) {
        live += segment ? 1 : 0;
    }
    EXPECT_EQ(live, 4u);
    EXPECT_EQ(rig.wheel->wheelCenterSpot->transform()->childCount(), 4u);
}

}  // namespace
