/*
 * Checks how LocalOrvelKit gets from init() to initialised, with an engine::World stepped by hand
 * at a fixed 0.1 s per frame so that progress can be worked out in advance. The current world
 * steps the kit, which measures game time since init() against initSeconds and calls
 * remoteConfigUpdated once when it is done.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelApp.hpp"

using namespace splice;

namespace {

class LocalKitInitTest : public ::testing::Test {
protected:
    // Declared before the kit, so it exists when the kit is built and is destroyed after it. At
    // 0.1 s per frame, the kit's 1.0 s takes ten frames.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    LocalOrvelKit kit{LocalKitSettings{.ads = LocalAdsMode::Reward, .initSeconds = 1.0}};
};

TEST(LocalKitQuickInitTest, WithNothingToWaitForTheKitIsReadyAtTheNextStep) {
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    LocalOrvelKit kit{LocalKitSettings{.ads = LocalAdsMode::Reward}};
    int updates = 0;
    OrvelConfig config = OrvelApp::MakeConfig();
    config.remoteConfigUpdated = [&] { ++updates; };
    kit.init(config);
    // Even with no wait set, init() does not finish the job itself; the kit becomes ready in the
    // next world step.
    EXPECT_FALSE(kit.isInitialized());
    world.StepFrames(1);
    EXPECT_TRUE(kit.isInitialized());
    EXPECT_EQ(kit.initializedProgress(), 1.0f);
    world.StepFrames(3);
    EXPECT_EQ(updates, 1);
}

TEST_F(LocalKitInitTest, ProgressRisesOverASecondOfGameTimeThenTheKitIsInitialised) {
    EXPECT_FALSE(kit.isInitialized());
    EXPECT_EQ(kit.initializedProgress(), 0.0f);
    int updates = 0;
    OrvelConfig config = OrvelApp::MakeConfig();
    config.remoteConfigUpdated = [&] { ++updates; };
    kit.init(config);

    std::vector<float> progress;
    for (int frame = 0; frame < 12; ++frame) {
        world.StepFrames(1);
        progress.push_back(kit.initializedProgress());
        // Frames count from 0, so frame 9 is the tenth: 10 x 0.1 s = 1.0 s.
        EXPECT_EQ(kit.isInitialized(), frame >= 9) << frame;
    }
    EXPECT_NEAR(progress[0], 0.1f, 1e-4f);
    EXPECT_NEAR(progress[4], 0.5f, 1e-4f);
    for (size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]);
    }
    // Two frames ran after the end, so this also shows that progress stops at 1.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kit.config().appKey, "splcspr");
}

TEST_F(LocalKitInitTest, PausedGameTimeHoldsTheStartBackAndInitRunsOncePerRun) {
    kit.init(OrvelApp::MakeConfig());
    world.time().SetTimeScale(0.0f);
    // Three seconds of unscaled frames, enough to finish three times over if the kit ignored the
    // time scale.
    world.StepFrames(30);
    EXPECT_EQ(kit.initializedProgress(), 0.0f);
    world.time().SetTimeScale(1.0f);
    world.StepFrames(5);

    engine::LogCapture log;
    OrvelConfig other;
    other.appKey = "zzzzzzz";
    kit.init(other);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "init called again"));
    EXPECT_EQ(kit.config().appKey, "splcspr");
    EXPECT_NEAR(kit.initializedProgress(), 0.5f, 1e-4f) << "the second init does not restart";
}

TEST_F(LocalKitInitTest, OrvelAppInitStartsTheInstalledKitWithTheAppKey) {
    Orvel::Install(&kit);
    OrvelApp::init();
    // The kit is a fixture member, so it must not stay installed after the test. The world goes on
    // stepping it without being installed.
    Orvel::Install(nullptr);
    world.StepFrames(10);
    EXPECT_TRUE(kit.isInitialized());
    EXPECT_EQ(kit.config().appKey, OrvelApp::MakeConfig().appKey);
    EXPECT_EQ(kit.analytics().lines().front(), R"({"call":"init","appKey":"splcspr"})");
}

TEST_F(LocalKitInitTest, AnAppKeyOfTheWrongShapeIsWarnedAbout) {
    engine::LogCapture log;
    OrvelConfig config;
    config.appKey = "Splice-1";
    kit.init(config);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Splice-1'"));
}

TEST_F(LocalKitInitTest, TheKitStepsWithWhicheverWorldIsCurrent) {
    kit.init(OrvelApp::MakeConfig());
    world.StepFrames(3);
    {
        engine::World next{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
        kit.initializedProgress();  // moves over to the new current world
        world.StepFrames(3);        // the old world no longer steps the kit
        // 0.3 from the first three frames, none from the old world's next three. Two frames of the
        // new world then bring it to 0.5: progress belongs to the kit and survives the move.
        EXPECT_NEAR(kit.initializedProgress(), 0.3f, 1e-4f);
        next.StepFrames(2);
        EXPECT_NEAR(kit.initializedProgress(), 0.5f, 1e-4f);
    }
    // The inner world is gone; this call moves the kit back, and five more frames complete the
    // second.
    kit.initializedProgress();
    world.StepFrames(5);
    EXPECT_TRUE(kit.isInitialized());
}

}  // namespace
