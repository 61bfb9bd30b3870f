/*
 * Plays the lootbox presentation with the real renderer and checks that the box and its loot show
 * up where the stage camera puts them. The fixture sets up the UI pass, the main camera with the
 * backdrop, the canvas, and then a rig that drives the widget. The tests complete a road, show the
 * widget and run to chosen moments, saving a picture at each. Positions in the world are projected
 * to the screen to find the pixels to test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/progression/ConstantRotator.hpp"
#include "tests/game/progression/LootboxTestRig.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The authored lootbox widget over the laboratory's look, rendered at 540x960 into
// /tmp/lootbox_*.png while the box opens and once the offer is up, for looking at. Skips where
// no GL context can be made.
class LootboxScreenshotTest : public test::ContentGlTest {
protected:
    LootboxScreenshotTest() : ContentGlTest(1.0f / 60.0f, 7) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        if (!Ready()) {
            return;
        }
        uiPass = engine::UiRenderPass::Attach(*world, *renderer);
        engine::UiSystem::Of(*world).SetScreenSize({540.0f, 960.0f});
        for (const char* name : {"MainCameraRig", "LaboratoryBackdrop"}) {
            const engine::Template* look = assets.FindTemplate(name);
            // The assertion leaves SetUp at once, so the rig is never made; TearDown can still
            // reset the empty pointer.
            ASSERT_NE(look, nullptr) << name;
            assets.Instantiate(*look, *world);
        }
        canvas = &MakeScreensCanvas();
        rig = std::make_unique<loottest::LootboxRig>(*world, assets, *canvas);
    }
    void TearDown() override {
        // The rig was built on the world, the content and the canvas, so it is released before any
        // of them goes.
        rig.reset();
        uiPass.reset();
        world.reset();
        ContentGlTest::TearDown();
    }

    std::array<int, 3> Pixel(const glm::vec3& screen) {
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        std::string error;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        // A projected point may fall outside the frame. That is reported as a failure, and the
        // black returned keeps the index below inside the buffer.
        if (rgba.empty() || x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "no pixel at " << x << ", " << y;
            return {};
        }
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }

    std::unique_ptr<engine::UiRenderPass> uiPass;
    engine::GameObject* canvas = nullptr;
    std::unique_ptr<loottest::LootboxRig> rig;
};

TEST_F(LootboxScreenshotTest, TheOpenedBoxShowsTheSpinningLootOverTheInterfaceAndTheOffer) {
    ASSERT_NE(rig->widget, nullptr);
    rig->Complete("Rocket");
    rig->Show();
    rig->Run(1.0);
    SavePicture("/tmp/lootbox_spawned.png", 5000u);
    engine::Camera* stage = rig->box->GetComponentInChildren<engine::Camera>();
    ASSERT_NE(stage, nullptr);
    // The box has a camera of its own, so its position must be projected through that one; the
    // main camera would give a different pixel.
    const glm::vec3 boxOnScreen = stage->WorldToScreenPoint(rig->box->box->transform().position());
    const auto boxPixel = Pixel(boxOnScreen);
    EXPECT_GT(boxPixel[2], boxPixel[1] + 40) << "the purple box, drawn over the backdrop";

    // The times add up from the show: 4.4 s is with the box open but the loot still inside, 5.2 s
    // is after the drop at 4.8 s, and 8.7 s is after the offer at 8.6 s.
    rig->Run(3.4);
    SavePicture("/tmp/lootbox_opening.png", 5000u);
    rig->Run(0.8);
    SavePicture("/tmp/lootbox_open.png", 5000u);
    rig->Run(3.5);  // 8.7 s after the show: spinning, the offer up
    auto* spin = rig->widget->GetComponentInChildren<ConstantRotator>();
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->outOfDelay);
    EXPECT_EQ(rig->kit.offers, std::vector<std::string>{"ad_rewarded_lootbox"});
    SavePicture("/tmp/lootbox_offer.png", 5000u);
    const glm::vec3 lootOnScreen =
        stage->WorldToScreenPoint(rig->widget->loot->transform().position());
    // The sample is taken 20 pixels above the model's origin, with y counting upwards.
    const auto lootPixel = Pixel(lootOnScreen + glm::vec3(0.0f, 20.0f, 0.0f));
    EXPECT_GT(lootPixel[0], 150) << "the rocket's orange over the dark backdrop";

    // This reaches 11.9 s, past the 11.6 s at which the no-thanks button appears.
    rig->Run(3.2);
    SavePicture("/tmp/lootbox_no_thanks.png", 5000u);
}

// Each epic ingredient's own model, after its drop, for looking at; the box is reused from
// one lootbox to the next.
TEST_F(LootboxScreenshotTest, EachEpicIngredientDropsItsOwnModel) {
    ASSERT_NE(rig->widget, nullptr);
    for (const char* name : {"Dragon", "Robot", "Rhino"}) {
        SCOPED_TRACE(name);
        rig->Complete(name);
        ASSERT_EQ(rig->ShownIngredient(), &rig->Ingredient(name));
        rig->Show();
        rig->Run(8.7);
        SavePicture(std::string("/tmp/lootbox_") + name + ".png", 5000u);
        // The decline is passed straight to the widget, since at 8.7 s its button is not up yet.
        rig->widget->OnAdsMediatorResult(ResultMediator::NoThanks);
        // The fade has to finish before the next pass: a road completed while the widget is still
        // evaluating grants its ingredient but sets up no new model.
        rig->Run(0.4);
        EXPECT_FALSE(rig->widget->IsEvaluating());
    }
    EXPECT_EQ(rig->completed, 3);
}

}  // namespace
