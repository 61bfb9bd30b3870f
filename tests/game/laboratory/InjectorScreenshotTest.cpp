#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/RenderContent.hpp"
#include "engine/render/Renderer.hpp"
#include "game/GameTypes.hpp"
#include "game/data/PlayerData.hpp"
#include "game/devtools/MorphViewer.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/PlayerSpot.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/engine/render/GlTestWindow.hpp"

using namespace splice;

namespace {

// The syringe drawing from a flask and injecting the dummy, rendered offscreen into
// /tmp/injector_<moment>.png for looking at. Skips where no GL context can be made.
class InjectorScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = engine::test::MakeTestWindow(error);
        if (!window) {
            GTEST_SKIP() << "no GL context here: " << error;
        }
        RegisterGameTypes();
        const auto content = std::filesystem::path(SPLICE_SOURCE_DIR) / "content";
        engine::SetRenderContentDirectory(content);
        engine::ContentReport report;
        assets.LoadFolder(content, report);
        previous = engine::AssetDatabase::Current();
        engine::AssetDatabase::SetCurrent(&assets);
        Orvel::gameConfig() = OrvelGameConfig{};
        PlayerData::Initialize(store);
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.seed = 3, .fixedFrameTime = 1.0f / 30.0f});
        std::unique_ptr<engine::Renderer> renderer =
            engine::Renderer::Create(*world, window.get(), error);
        ASSERT_TRUE(renderer) << error;
        world->AddSystem(std::move(renderer));
    }
    void TearDown() override {
        world.reset();
        PlayerData::Shutdown();
        Orvel::gameConfig() = OrvelGameConfig{};
        engine::AssetDatabase::SetCurrent(previous);
    }

    void Shoot(const std::string& moment) {
        const std::string path = "/tmp/injector_" + moment + ".png";
        std::string error;
        ASSERT_TRUE(engine::SaveScreenshot(*world, path, error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 2000u) << path;
    }

    std::unique_ptr<engine::Window> window;
    engine::AssetDatabase assets;
    engine::AssetDatabase* previous = nullptr;
    engine::KeyValueStore store = engine::KeyValueStore::InMemory();
    std::unique_ptr<engine::World> world;
};

TEST_F(InjectorScreenshotTest, SavesTheDrawTheAimAndTheInjection) {
    for (int safety : {1, 0}) {
        Orvel::gameConfig().safetyInjector = safety;
        MorphViewer* viewer = BuildMorphViewer(*world, assets);
        ASSERT_NE(viewer, nullptr);
        viewer->interval = 1e6f;
        viewer->turnSpeed = 0.0f;

        engine::GameObject& lab = world->CreateGameObject("Laboratory");
        engine::GameObject& spotObject = world->CreateGameObject("Spot", &lab.transform());
        spotObject.transform().SetPosition({0.0f, 0.1f, 0.0f});
        auto* spot = spotObject.AddComponent<PlayerSpot>();
        spot->xLimit = 1.6f;
        spot->yLimit = 3.2f;
        spot->yLowLimit = 0.6f;
        engine::GameObject& box = world->CreateGameObject("Box", &lab.transform());
        box.transform().SetPosition({0.25f, 0.85f, 2.6f});
        engine::GameObject& flask = world->CreateGameObject("Flask", &box.transform());
        engine::GameObject* injectorObject =
            assets.Instantiate(*assets.FindTemplate("Injector"), *world, &lab.transform());
        ASSERT_NE(injectorObject, nullptr);
        auto* injector = injectorObject->GetComponent<Injector>();
        auto* laboratory = lab.AddComponent<Laboratory>();
        laboratory->playerSpot = spot;
        laboratory->ingredientsBox = box.AddComponent<IngredientsBox>();
        laboratory->injector = injector;
        laboratory->dummy = viewer->Dummy();
        world->StepFrames(2);

        const std::string model = safety ? "safety_" : "default_";
        injector->TakeIngredientLiquid(*flask.AddComponent<Ingredient>());
        world->StepFrames(27);  // 0.9 s: drawing
        Shoot(model + "draw");
        world->StepFrames(38);  // 2.17 s: arrived, needle pressing
        Shoot(model + "aim");
        world->StepFrames(12);  // 2.57 s: needle in, barrel emptying
        Shoot(model + "inject");
        world->StepFrames(30);  // 3.57 s: the barrel is empty
        EXPECT_FALSE(Injector::isActive);
        EXPECT_FALSE(Injector::isBlockTouch);
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.seed = 3, .fixedFrameTime = 1.0f / 30.0f});
        std::string error;
        std::unique_ptr<engine::Renderer> renderer =
            engine::Renderer::Create(*world, window.get(), error);
        ASSERT_TRUE(renderer) << error;
        world->AddSystem(std::move(renderer));
    }
}

}  // namespace
