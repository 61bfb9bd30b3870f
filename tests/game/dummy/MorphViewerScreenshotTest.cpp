#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/RenderContent.hpp"
#include "engine/render/Renderer.hpp"
#include "game/GameTypes.hpp"
#include "game/devtools/MorphViewer.hpp"
#include "game/dummy/Dummy.hpp"
#include "tests/engine/render/GlTestWindow.hpp"

using namespace splice;

namespace {

// The morph viewer rendered into an offscreen window: one picture per morph on the dummy in
// /tmp/morph_<name>.png, for looking at. Skips where no GL context can be made.
class MorphViewerScreenshotTest : public ::testing::Test {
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
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.seed = 3, .fixedFrameTime = 0.1f});
        std::unique_ptr<engine::Renderer> renderer =
            engine::Renderer::Create(*world, window.get(), error);
        ASSERT_TRUE(renderer) << error;
        world->AddSystem(std::move(renderer));
    }
    void TearDown() override {
        world.reset();
        engine::AssetDatabase::SetCurrent(previous);
    }

    std::unique_ptr<engine::Window> window;
    engine::AssetDatabase assets;
    engine::AssetDatabase* previous = nullptr;
    std::unique_ptr<engine::World> world;
};

TEST_F(MorphViewerScreenshotTest, SavesAPictureOfEachMorphOnTheDummy) {
    MorphViewer* viewer = BuildMorphViewer(*world, assets);
    ASSERT_NE(viewer, nullptr);
    viewer->interval = 1e6f;  // the test picks the morphs
    viewer->turnSpeed = 0.0f;
    struct Shot {
        const char* morph;
        float yaw;
    };
    const Shot shots[] = {{"", 25.0f},
                          {"MuscleBody", 25.0f},
                          {"SharkHead", 40.0f},
                          {"RhinoHead", 50.0f},
                          {"GorillaArms", 20.0f},
                          {"CrabClaws", 20.0f},
                          {"FrogLegs", 20.0f},
                          {"SpringLegs", 30.0f},
                          {"BirdWings", 150.0f},
                          {"RocketPack", 140.0f},
                          {"TurtleShell", 130.0f},
                          {"DragonTail", 120.0f},
                          {"RobotBody", 30.0f},
                          {"AlienHead", 20.0f},
                          {"DuckFeet", 30.0f},
                          {"SumoBody", 25.0f},
                          {"FlipperArms", 25.0f},
                          {"CheetahLegs", 30.0f},
                          {"GeckoArms", 25.0f}};
    for (const Shot& shot : shots) {
        if (*shot.morph) {
            MorphData* record = assets.Find<MorphData>(shot.morph);
            ASSERT_NE(record, nullptr) << shot.morph;
            ASSERT_TRUE(viewer->Show(*record)) << shot.morph;
        }
        viewer->turntable->SetLocalRotation(engine::Quaternions::Euler(0.0f, shot.yaw, 0.0f));
        world->StepFrames(24);
        const std::string name = *shot.morph ? shot.morph : "Default";
        const std::string path = "/tmp/morph_" + name + ".png";
        std::string error;
        ASSERT_TRUE(engine::SaveScreenshot(*world, path, error)) << error;
        EXPECT_GT(std::filesystem::file_size(path), 2000u) << path;
    }
}

TEST_F(MorphViewerScreenshotTest, TheViewerCyclesThroughTheMorphsByItself) {
    MorphViewer* viewer = BuildMorphViewer(*world, assets);
    ASSERT_NE(viewer, nullptr);
    ASSERT_FALSE(viewer->Morphs().empty());
    world->StepFrames(60);  // 6 s: two morphs started at 2.5 s and 5 s
    EXPECT_EQ(viewer->Container()->CountOperation(), 2);
    EXPECT_EQ(viewer->Dummy()->transform()->parent(), viewer->turntable.Get());
}

}  // namespace
