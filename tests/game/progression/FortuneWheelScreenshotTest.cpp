/*
 * Renders the authored fortune wheel and the simulated ad, and saves pictures of them at chosen
 * moments. SetUp prepares the UI pass, a Database and a canvas on top of the GL fixture, and each
 * test builds its prefab under that canvas. The wheel test goes through the whole offer: show,
 * take the ad, close it with a reward, spin, prize. The ad test needs no wheel and follows one
 * simulated rewarded ad to its callback. A few checks along the way make sure the pictures show
 * the intended state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/Database.hpp"
#include "game/progression/FortuneWheel.hpp"
#include "game/progression/FortuneWheelWidget.hpp"
#include "game/publisher/AdsMediator.hpp"
#include "game/publisher/AdsScreen.hpp"
#include "game/publisher/AdsWraper.hpp"
#include "game/publisher/FakeRewardedKit.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The authored fortune wheel widget and simulated ad rendered at 540x960 into
// /tmp/fortune_wheel_*.png and /tmp/ads_screen.png, for looking at. Skips where no GL context
// can be made.
class FortuneWheelScreenshotTest : public test::ContentGlTest {
protected:
    // The 1/30 s step is what turns the frame counts below into times: 30 frames are 1 s and 100
    // are 3.3 s.
    FortuneWheelScreenshotTest() : ContentGlTest(1.0f / 30.0f, 7) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        // A return or skip in the base SetUp leaves only that function, so this one has to check
        // for itself before using the renderer.
        if (!Ready()) {
            return;
        }
        Orvel::Install(&kit);
        uiPass = engine::UiRenderPass::Attach(*world, *renderer);
        // Matches the picture size, so the layout fills the rendered image.
        engine::UiSystem::Of(*world).SetScreenSize({540.0f, 960.0f});

        // The database has to exist before a widget is built, since the wheel fills its items from
        // it.
        world->CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            assets.Find<DatabaseCollection>("GameDatabase");
        canvas = &MakeScreensCanvas();
    }
    void TearDown() override {
        // The pass is attached to the world and so goes first. The world then goes while the kit
        // is still installed, and the base class clears up last.
        uiPass.reset();
        world.reset();
        // The kit is a member of this fixture, so the global pointer to it must be dropped before
        // the fixture is destroyed.
        Orvel::Install(nullptr);
        ContentGlTest::TearDown();
    }
    // Returns null after a non-fatal failure, so callers assert on the result.
    engine::GameObject* Build(const char* name) {
        const engine::Template* source = assets.FindTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        return source ? assets.Instantiate(*source, *world, &canvas->transform()) : nullptr;
    }
    void Shoot(const std::string& path) { SavePicture(path, 5000u); }

    offertest::FakeRewardedKit kit;
    std::unique_ptr<engine::UiRenderPass> uiPass;
    engine::GameObject* canvas = nullptr;
};

TEST_F(FortuneWheelScreenshotTest, SavesTheWheelOfferTheSpinAndThePrize) {
    engine::GameObject* root = Build("FortuneWheelWidget");
    ASSERT_NE(root, nullptr);
    auto* widget = root->GetComponent<FortuneWheelWidget>();
    ASSERT_NE(widget, nullptr);
    FortuneWheel* wheel = widget->fortuneWheel.Get();
    ASSERT_NE(wheel, nullptr);
    EXPECT_FALSE(wheel->fortuneWheelStorables.empty());  // the database's fortune ingredients

    widget->Show(false);
    // The ad becomes available only after the widget is shown, so the widget has to notice it
    // while it is open.
    kit.rewardedAvailable = true;
    world->StepFrames(100);  // 3.3 s: the no-thanks button is showing
    EXPECT_EQ(wheel->segments.size(), wheel->fortuneWheelStorables.size());
    EXPECT_TRUE(widget->noThanksButton->gameObject()->activeSelf());
    Shoot("/tmp/fortune_wheel_offer.png");

    widget->adsMediator->TakeOffer();
    ASSERT_EQ(kit.shown.size(), 1u);
    // Closing the ad with true grants the reward, and the reward starts the spin; the picture is
    // taken 1 s into it.
    kit.CloseAd(true);
    world->StepFrames(30);
    Shoot("/tmp/fortune_wheel_spin.png");

    FortuneWheelWidget::Storable* prize = nullptr;
    widget->OnFortuneWheelComplete.Subscribe([&](FortuneWheelWidget::Storable* p) { prize = p; });
    // The limit of 400 frames, about 13.3 s, ends the loop if no prize is announced, and the
    // assertion after it then fails.
    for (int frame = 0; frame < 400 && !prize; ++frame) {
        world->StepFrames(1);
    }
    ASSERT_NE(prize, nullptr);
    world->StepFrames(3);
    Shoot("/tmp/fortune_wheel_stopped.png");
    world->StepFrames(60);  // 2 s: the prize is showing
    Shoot("/tmp/fortune_wheel_prize.png");
}

TEST_F(FortuneWheelScreenshotTest, SavesTheSimulatedAd) {
    engine::GameObject* root = Build("AdsScreen");
    ASSERT_NE(root, nullptr);
    // Sends ShowRewarded to the simulated ad screen in place of the kit. The flag is static and
    // outlives the test, so it is put back at the end.
    AdsWraper::useSimulatedAds = true;
    bool rewarded = false;
    AdsWraper::ShowRewarded("ad_rewarded_fortune_wheel", [&](bool r) { rewarded = r; });
    world->StepFrames(150);  // 5 s: running, close button showing
    Shoot("/tmp/ads_screen.png");
    // Another 4 s pass without a click, so the ad has to finish and report its reward by itself
    // within 9 s.
    world->StepFrames(120);
    EXPECT_TRUE(rewarded);
    AdsWraper::useSimulatedAds = false;
}

}  // namespace
