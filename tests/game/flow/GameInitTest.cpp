/*
 * Steps a loading screen component through its start-up in a world with fixed 0.1 s frames,
 * against a local kit and a one-scene asset document. The fixture installs the kit and the
 * database as global current objects, then builds a bar and the component that fills it. The main
 * test follows the phases in order: activation held back, bar following the kit, bar filling at a
 * steady rate, scene swap. The other test calls the fill setter directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameTypes.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/GameInit.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelConfig.hpp"

using namespace splice;

namespace {

class GameInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        std::string error;
        LocalKitSettings settings;
        settings.ads = LocalAdsMode::Reward;
        kit = CreateLocalKit(settings, error);
        ASSERT_TRUE(kit) << error;
        Orvel::Install(kit.get());
        engine::AssetDatabase::SetCurrent(&database);
        engine::ContentReport report;
        database.LoadDocument(
            nlohmann::json::parse(
                R"({"scenes": [{"name": "Main", "objects": [{"name": "main root"}]}]})"),
            "scenes.json", report);
        ASSERT_TRUE(report.ok());
        kit->AttachTo(world);
        kit->init(OrvelConfig{});
        engine::GameObject& bar = world.CreateGameObject("bar");
        barRect = bar.AddComponent<engine::RectTransform>();
        init = world.CreateGameObject("GameInit").AddComponent<GameInit>();
        init->loadingBar = barRect;
    }
    void TearDown() override {
        // Both globals were given raw pointers into the fixture, so they are cleared before its
        // members are destroyed.
        Orvel::Install(nullptr);
        engine::AssetDatabase::SetCurrent(nullptr);
    }

    ScopedPlayerData playerData;
    std::unique_ptr<LocalOrvelKit> kit;
    engine::AssetDatabase database;
    // Declared after the kit and the database, so the world and its components are destroyed
    // first, while both still exist.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
    engine::RectTransform* barRect = nullptr;
    GameInit* init = nullptr;
};

TEST_F(GameInitTest, TheBarFillsAfterTheKitAndTheMainSceneComesInWhenItIsFull) {
    world.StepFrames(1);
    ASSERT_TRUE(init->async);
    EXPECT_FALSE(init->async->allowSceneActivation);

    // Until the kit is ready the bar eases toward its progress and never passes full.
    int frames = 0;
    // The limit of 100 steps turns a kit that does not get ready into a failed assertion below
    // instead of an endless loop.
    while (!kit->isInitialized() && frames++ < 100) {
        world.StepFrames(1);
        ASSERT_LE(init->fillValue, 1.0f);
        EXPECT_FLOAT_EQ(barRect->anchorMax.x, init->fillValue);
        EXPECT_FLOAT_EQ(barRect->anchorMin.x, 0.0f);
    }
    ASSERT_TRUE(kit->isInitialized());
    EXPECT_NE(world.Find("GameInit"), nullptr);

    // Once ready the bar grows one full bar per second and activation follows when it is full.
    const float fill = init->fillValue;
    // At 0.1 of the bar per frame, a fill of 0.45 leaves 0.55, so 5.5 rounds up to 6 frames. The
    // small subtraction keeps a quotient such as 5.00001, which float error can give, from
    // counting as 6.
    const int expectedFrames = static_cast<int>(std::ceil((1.0f - fill) / 0.1f - 1e-4f));
    for (int i = 0; i < expectedFrames - 1; ++i) {
        world.StepFrames(1);
        ASSERT_FALSE(init->async->allowSceneActivation) << "frame " << i;
    }
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(init->fillValue, 1.0f);
    // Taken as a local copy because the next frame removes GameInit, after which init no longer
    // points to a live component.
    auto operation = init->async;
    EXPECT_TRUE(operation->allowSceneActivation) << "allowed on the routine step of that frame";
    world.StepFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_NE(world.Find("main root"), nullptr);
    EXPECT_EQ(world.Find("GameInit"), nullptr);
}

TEST_F(GameInitTest, FillClampsToAFullBar) {
    init->Fill(3.0f);
    EXPECT_FLOAT_EQ(init->fillValue, 1.0f);
    EXPECT_FLOAT_EQ(barRect->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(barRect->anchorMax.y, 1.0f);
    init->Fill(-1.0f);
    EXPECT_FLOAT_EQ(init->fillValue, 0.0f);
}

}  // namespace
