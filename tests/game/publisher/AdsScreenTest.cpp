/*
 * Plays the simulated ad frame by frame and checks when its screen fades in, when the close button
 * appears and what the caller's callback is told. The fixture builds the screen's objects by hand,
 * wires them into AdsScreen and collects the answers in `results`; a test starts an ad with Show,
 * moves time with Run and compares. The switches on AdsWraper are static and outlive a test, so
 * the fixture sets them on the way in and resets them on the way out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/Text.hpp"
#include "game/publisher/AdsScreen.hpp"
#include "game/publisher/AdsWraper.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace splice;

namespace {

// The simulated ad on a 540x960 canvas, reached through the wrapper with the developer switch
// on; frames of 0.05 s.
class AdsScreenTest : public ::testing::Test {
protected:
    AdsScreenTest() {
        AdsWraper::useSimulatedAds = true;
        AdsWraper::isAvailableAds = true;
        AdsWraper::IsAdsProcess = false;
        ui.world.time();  // the fixture's world is the current one
        engine::GameObject& root = *ui.AddRect("AdsScreen", nullptr, {1080, 1920}).gameObject();
        group = root.AddComponent<engine::CanvasGroup>();
        process = &ui.world.CreateGameObject("Process", &root.transform());
        engine::Image& closeImage = ui.AddImage("Close", &root, {160, 160}, {400, 800});
        close = closeImage.gameObject()->AddComponent<engine::Button>();
        engine::GameObject& titleObject = *ui.AddRect("Title", &root, {800, 100}).gameObject();
        title = titleObject.AddComponent<engine::Text>();
        screen = root.AddComponent<AdsScreen>();
        screen->group = group;
        screen->close = close;
        screen->process = process;
        screen->title = title;
    }
    ~AdsScreenTest() override {
        AdsWraper::useSimulatedAds = false;
        AdsWraper::isAvailableAds = true;
        AdsWraper::IsAdsProcess = false;
    }
    void Show() {
        // A failed ASSERT returns from this helper only; the test body would go on with no ad
        // started.
        ASSERT_TRUE(AdsWraper::IsRewardedAvailable("ad_rewarded_lootbox"));
        AdsWraper::ShowRewarded("ad_rewarded_lootbox", [this](bool r) { results.push_back(r); });
    }
    void Run(double seconds) {
        // The margin absorbs rounding: ten additions of 0.05 land just under 0.5, and without it
        // Run(0.5) would take an eleventh step.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
            ui.world.Step(0.05f);
        }
    }

    uitest::UiFixture ui;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* process = nullptr;
    engine::Button* close = nullptr;
    engine::Text* title = nullptr;
    AdsScreen* screen = nullptr;
    std::vector<bool> results;
};

TEST_F(AdsScreenTest, LeftToRunTheAdRewardsAfterSevenSecondsTheFadeAndHalfASecond) {
    // The second pass also shows that the same screen can play another ad after the first has
    // ended.
    for (float timeScale : {1.0f, 0.0f}) {  // real time: a paused game does not stop the ad
        SCOPED_TRACE(timeScale);
        results.clear();
        ui.world.time().SetTimeScale(timeScale);
        Show();
        EXPECT_TRUE(AdsWraper::IsAdsProcess);
        EXPECT_FALSE(AdsWraper::IsRewardedAvailable("ad_rewarded_lootbox"));
        // Nineteen frames in, the screen is still fully transparent and lets touches through,
        // although the wrapper already counts the ad as running.
        Run(0.95);
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        EXPECT_FALSE(group->blocksRaycasts);
        Run(0.5);  // 1.45 s: faded in, titled, running
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);
        EXPECT_TRUE(group->blocksRaycasts);
        EXPECT_EQ(title->text, "ad_rewarded_lootbox");
        EXPECT_TRUE(process->activeSelf());
        EXPECT_FALSE(close->gameObject()->activeSelf());
        Run(2.7);  // 4.15 s
        EXPECT_TRUE(close->gameObject()->activeSelf());
        // The button goes before the answer comes: the callback fires between 7.7 s and 7.85 s,
        // once the fade is over.
        Run(3.55);  // 7.7 s: fading out, still waiting
        EXPECT_FALSE(close->gameObject()->activeSelf());
        EXPECT_TRUE(results.empty());
        Run(0.15);  // 7.85 s
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_FLOAT_EQ(group->alpha, 0.0f);
        EXPECT_FALSE(AdsWraper::IsAdsProcess);
        EXPECT_TRUE(AdsWraper::IsRewardedAvailable("ad_rewarded_lootbox"));
    }
}

TEST_F(AdsScreenTest, TheCloseButtonEndsTheAdWithoutAReward) {
    Show();
    Run(4.5);
    ASSERT_TRUE(close->gameObject()->activeSelf());
    // The 1080x1920 layout is drawn at half size on the 540x960 canvas, so the button's offset is
    // halved from the centre: (270 + 200, 480 + 400) = (470, 880).
    const engine::Vec2 closeOnScreen = engine::Vec2(270, 480) + engine::Vec2(400, 800) * 0.5f;
    ui.ui.events().PointerDown(closeOnScreen);
    ui.ui.events().PointerUp(closeOnScreen);
    EXPECT_FALSE(close->gameObject()->activeSelf());
    // The click hides the button at once, but the answer waits for the fade: it comes between 0.75
    // s and 0.85 s after the click.
    Run(0.75);
    EXPECT_TRUE(results.empty());
    Run(0.1);
    EXPECT_EQ(results, std::vector<bool>{false});
    Run(4.0);  // the cut routine never rewards later
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(AdsWraper::IsAdsProcess);
}

TEST_F(AdsScreenTest, EveryAdAnswersOnceWhenAnotherStartsOrTheScreenGoesAway) {
    Show();
    Run(2.0);
    std::optional<bool> second;
    // Goes to the screen directly, because the wrapper reports nothing available while an ad runs
    // and the Show helper would fail its assertion.
    screen->Show("ad_rewarded_fortune_wheel", [&](bool r) { second = r; });
    EXPECT_EQ(results, std::vector<bool>{false});  // the first ad ended, unwatched
    // Switching the object off answers the second ad inside the call, with no frame needed in
    // between.
    screen->gameObject()->SetActive(false);
    EXPECT_EQ(second, std::optional<bool>(false));
    // Longer than a whole ad of 7.85 s, so a routine left over from the first ad would add a
    // second entry.
    Run(10.0);
    EXPECT_EQ(results.size(), 1u);
    screen->Close();  // nothing on screen: nothing happens
    EXPECT_FALSE(AdsWraper::IsAdsProcess);
}

}  // namespace
