/*
 * Draws the large roadmap screen through the real UI pass and checks its icon colours in the
 * captured frame. The fixture attaches the pass to the world and makes the canvas. The test then
 * instantiates the screen, feeds it genes and turns, steps frames so they are drawn, saves a
 * picture and samples two icons.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/progression/Roadmap.hpp"
#include "game/progression/RoadmapElement.hpp"
#include "game/progression/RoadmapScreen.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The authored large roadmap rendered at 540x960 into /tmp/roadmap_screen_owned.png with one
// completed walk and a second one under way, the first epic ingredient owned. Skips where no GL
// context can be made.
class RoadmapScreenScreenshotTest : public test::ContentGlTest {
protected:
    RoadmapScreenScreenshotTest() : ContentGlTest(1.0f / 30.0f, 7) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the lines below would still run.
        if (!Ready()) {
            return;
        }
        uiPass = engine::UiRenderPass::Attach(*world, *renderer);
        engine::UiSystem::Of(*world).SetScreenSize({540.0f, 960.0f});
        canvas = &MakeScreensCanvas();
    }
    void TearDown() override {
        // The pass was attached to the world and the renderer, so it is released before the world,
        // and both before the base teardown.
        uiPass.reset();
        world.reset();
        ContentGlTest::TearDown();
    }

    // Captures a fresh frame on each call. A failed capture or a point outside the frame gives {0,
    // 0, 0}.
    std::array<int, 3> PixelAt(const engine::RectTransform& rect) {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string error;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
        const engine::Vec2 at = rect.ScreenRect().center();
        // Left of the middle, on the icon's disc rather than the animal drawn over it.
        const int x = static_cast<int>(at.x) - 18;
        const int y = static_cast<int>(at.y);
        if (rgba.empty() || x < 0 || y < 0 || x >= width || y >= height) {
            return {};
        }
        // Screen y runs up while the captured rows run down, so y is flipped: in a frame 960 high,
        // y = 0 reads row 959. Each pixel takes four bytes.
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    ScopedPlayerData player;
    std::unique_ptr<engine::UiRenderPass> uiPass;
    engine::GameObject* canvas = nullptr;
};

TEST_F(RoadmapScreenScreenshotTest, AnOwnedEpicShowsInColourAndTheOthersGreyed) {
    engine::GameObject* root =
        assets.Instantiate(*assets.FindTemplate("RoadmapScreen"), *world, &canvas->transform());
    auto* screen = root->GetComponent<RoadmapScreen>();
    ASSERT_NE(screen, nullptr);
    Roadmap& roadmap = *screen->Roadmap();
    std::vector<RoadEpicGene> genes;
    for (const char* name : {"Rocket", "Dragon", "Robot", "Rhino"}) {
        auto* epic = assets.Find<IngredientData>(name);
        // genes.empty() is evaluated before the element is added, so the flag is true for Rocket
        // alone.
        genes.emplace_back(epic->sprite.Get(), epic->outlineSprite.Get(), genes.empty());
    }
    screen->Show(true);
    roadmap.MakeRoad(3);
    ASSERT_TRUE(roadmap.InitializeEpicGenes(genes));
    using D = RoadDirection;
    roadmap.UpdateRoadmapProgressColor({D::Left, D::Left, D::Left}, {0.66f, 0.74f, 0.86f, 1.0f},
                                       true, false);
    roadmap.UpdateRoadmapProgressColor({D::Right}, {0.02f, 0.84f, 0.63f, 1.0f}, false, true);
    world->StepFrames(20);
    SavePicture("/tmp/roadmap_screen_owned.png", 5000u);

    // MakeRoad(3) makes index 2 the last stroke, where the epic icons are read.
    const auto& last = roadmap.roadStrokes[2]->strokeElements;
    const auto owned = PixelAt(last[0]->leftEpicGeneIcon->rectTransform());
    EXPECT_GT(owned[0], owned[2] + 60) << "the rocket's orange disc in colour";
    const auto greyed = PixelAt(last[1]->leftEpicGeneIcon->rectTransform());
    EXPECT_NEAR(greyed[0], greyed[1], 8) << "the dragon greyed";
    EXPECT_NEAR(greyed[1], greyed[2], 8);
    // Black would pass both closeness checks, including the zeros PixelAt returns on failure; this
    // rules it out.
    EXPECT_GT(greyed[1], 80);
}

}  // namespace
