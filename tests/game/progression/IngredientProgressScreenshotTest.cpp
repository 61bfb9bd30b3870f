/*
 * Renders the ingredient progress widget from the game's content and checks one pixel of its
 * picture before and after the unlock. The fixture attaches a UI pass to the world and renderer,
 * builds the screens canvas and installs a fake ad kit. The test then calls the widget's methods
 * directly, without its timed evaluation, steps a few frames and reads the colour from a captured
 * frame. The saved pictures are for people to look at.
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
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/progression/IngredientProgressWidget.hpp"
#include "game/publisher/FakeRewardedKit.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The authored ingredient progress widget rendered at 540x960 into /tmp/ingredient_progress_*.png
// while filling and after the unlock, for looking at. Skips where no GL context can be made.
class IngredientProgressScreenshotTest : public test::ContentGlTest {
protected:
    IngredientProgressScreenshotTest() : ContentGlTest(1.0f / 30.0f, 7) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        // The early return leaves the UI pass and the canvas null, which TearDown copes with
        // because resetting an empty pointer does nothing.
        if (!Ready()) {
            return;
        }
        Orvel::Install(&kit);
        uiPass = engine::UiRenderPass::Attach(*world, *renderer);
        engine::UiSystem::Of(*world).SetScreenSize({540.0f, 960.0f});
        canvas = &MakeScreensCanvas();
    }
    void TearDown() override {
        // The pass goes before the world it was attached to, and the kit is uninstalled once the
        // world is gone, while the kit member itself still exists.
        uiPass.reset();
        world.reset();
        Orvel::Install(nullptr);
        ContentGlTest::TearDown();
    }

    // RGB of the screen pixel (x, y from the bottom) of the current frame.
    std::array<int, 3> Pixel(int x, int y) {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string error;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
        if (rgba.empty()) {
            return {};
        }
        // Captured rows run from the top while y counts from the bottom, hence the flip. At
        // 540x960, (205, 470) is row 489 and byte (489 * 540 + 205) * 4 = 1057060.
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    ScopedPlayerData player;
    offertest::FakeRewardedKit kit;
    std::unique_ptr<engine::UiRenderPass> uiPass;
    engine::GameObject* canvas = nullptr;
};

TEST_F(IngredientProgressScreenshotTest, TheFilledPictureStaysGreyUntilTheUnlockColoursItIn) {
    const engine::Template* source = assets.FindTemplate("IngredientProgressWidget");
    ASSERT_NE(source, nullptr);
    engine::GameObject* root = assets.Instantiate(*source, *world, &canvas->transform());
    auto* widget = root->GetComponent<IngredientProgressWidget>();
    ASSERT_NE(widget, nullptr);
    IngredientData* ingredient = assets.Find<IngredientData>("Frog");
    ASSERT_NE(ingredient, nullptr);

    widget->Show(true);
    widget->SetOkButtonAs(true);
    widget->SetupEquipmentImages(*ingredient);
    // With the mask at 0 the filled part stays grey, so the fill of 0.6 set next must not bring
    // any colour in.
    widget->UpdateIngredientMask(0.0f, 0.0f);
    widget->UpdateIngredientProgress(0.6f);
    world->StepFrames(3);
    SavePicture("/tmp/ingredient_progress_fill.png", 5000u);
    // The lower left of the frog's face, inside the filled part of the picture.
    const auto grey = Pixel(205, 470);
    EXPECT_NEAR(grey[0], grey[1], 6) << "filled but still greyed";
    EXPECT_NEAR(grey[1], grey[2], 6);
    // Black would also have three equal channels, so a minimum brightness shows that the picture
    // was really drawn here.
    EXPECT_GT(grey[1], 60);

    widget->SetOkButtonAs(false);
    widget->UpdateIngredientProgress(1.0f);
    widget->OnEquipmentUnlocked(*ingredient);
    // Twelve frames of 1/30 s give the unlock 0.4 s to colour the picture in.
    world->StepFrames(12);
    EXPECT_FALSE(player.data().items.Value().empty());
    SavePicture("/tmp/ingredient_progress_unlock.png", 5000u);
    const auto coloured = Pixel(205, 470);
    EXPECT_GT(coloured[1], coloured[0] + 40) << "the frog is green once unlocked";
}

}  // namespace
