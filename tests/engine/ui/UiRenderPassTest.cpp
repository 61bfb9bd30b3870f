/*
 * Renders a canvas through the real renderer and reads pixels back to see what the interface pass
 * drew. The fixture builds a camera, attaches the pass and creates an empty canvas; each test adds
 * children, steps one frame, captures it and samples places chosen from the anchors. The first
 * test covers stacking, alpha blending and text, the second custom materials and the fallback for
 * an unknown shader. Colour checks leave some slack for rounding in the frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "../render/GlTestWindow.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiMaterial.hpp"
#include "engine/ui/UiRenderPass.hpp"

using namespace engine;

namespace {

// The interface drawn over a real (offscreen) GL frame; skipped where no context can be made.
class UiRenderPassTest : public test::GlWorldTest {
protected:
    void SetUp() override {
        GlWorldTest::SetUp();
        // Returning from the base SetUp after a skip or a fatal failure does not end this one, so
        // it has to stop here before touching a world or renderer that may not exist.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        world->CreateGameObject("Camera").AddComponent<Camera>();
        pass = UiRenderPass::Attach(*world, *renderer);
        GameObject& canvas = world->CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        canvasObject = &canvas;
    }
    // The pass goes first because it was attached to this world.
    void TearDown() override {
        pass.reset();
        world.reset();
    }
    // Children are drawn in the order they are added, so a later one covers an earlier one.
    RectTransform& AddChild(const char* name) {
        GameObject& object = world->CreateGameObject(name, &canvasObject->transform());
        return *object.AddComponent<RectTransform>();
    }
    // RGBA of the pixel `yFromBottom` up.
    std::array<int, 4> Pixel(const std::vector<std::uint8_t>& rgba, int width, int height, int x,
                             int yFromBottom) {
        // The captured rows run from the top down, hence the flip: in a frame 960 high, 100 up
        // from the bottom is row 859. The cast comes first so that the product is computed in
        // size_t.
        const size_t i = (static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }

    std::unique_ptr<UiRenderPass> pass;
    GameObject* canvasObject = nullptr;
};

// Red fills the lower half, a half transparent blue veil covers its left part, and the label has
// the top quarter to itself, so each can be sampled alone.
TEST_F(UiRenderPassTest, DrawsImagesWithBlendingAndLabelsOverTheScene) {
    RectTransform& lower = AddChild("lowerHalf");
    lower.SetAnchors({0, 0}, {1, 0.5f});
    // With no extra size the rectangle matches its anchors exactly, which is what lets the test
    // work out pixel positions.
    lower.sizeDelta = {0, 0};
    lower.gameObject()->AddComponent<Image>()->color = {1, 0, 0, 1};
    RectTransform& veil = AddChild("veil");
    veil.SetAnchors({0, 0}, {0.5f, 0.5f});
    veil.sizeDelta = {0, 0};
    veil.gameObject()->AddComponent<Image>()->color = {0, 0, 1, 0.5f};
    RectTransform& labelRect = AddChild("label");
    labelRect.SetAnchors({0, 0.75f}, {1, 1});
    labelRect.sizeDelta = {0, 0};
    Text& label = *labelRect.gameObject()->AddComponent<Text>();
    label.text = "SPLICE";
    label.fontSize = 200;
    label.color = {1, 1, 1, 1};
    // The label needs an installed font, and without one the whole test is skipped before a frame
    // is drawn.
    if (!label.ResolvedFont()) {
        GTEST_SKIP() << "no font installed";
    }

    world->StepFrames(1);
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
    // The sample positions below are fixed pixels, so another width would make them meaningless.
    ASSERT_EQ(width, 540);

    // x = 400 lies right of the veil, which ends at 270, so the red must be unmixed.
    const auto red = Pixel(rgba, width, height, 400, 100);
    EXPECT_GT(red[0], 240);
    EXPECT_LT(red[2], 15);
    const auto purple = Pixel(rgba, width, height, 100, 100);  // half blue over red
    EXPECT_NEAR(purple[0], 128, 12);
    EXPECT_NEAR(purple[2], 128, 12);
    // Row 720 is three quarters of 960, the label's lower edge. Counting nearly white pixels and
    // asking for just 500 keeps the check independent of the shape of the font's glyphs.
    int bright = 0;
    for (int y = 720; y < 960; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto p = Pixel(rgba, width, height, x, y);
            bright += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 500) << "the label's glyphs";
}

TEST_F(UiRenderPassTest, AMaterialOfAnInterfaceShaderDrawsWithItAndOtherGraphicsKeepTheDefault) {
    // The text after _Tint is read as the uniform's default, which is why the quarter that sets no
    // tint must come out green. The shader ignores a_Color, so none of the image's red may show
    // through. Full blue or green also requires _MainTex to read as white for an image without a
    // sprite.
    ShaderLibrary::Global().Add("test/ui_tint", R"(
uniform vec2 u_ScreenSize;
uniform sampler2D _MainTex;
uniform vec4 _Tint; // default 0 1 0 1
#ifdef VERTEX
in vec2 a_Position;
in vec2 a_UV;
in vec4 a_Color;
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = vec4(_Tint.rgb, 1.0) * texture(_MainTex, v_UV); }
#endif
)");
    // Four quarters of the lower half: tinted blue, the shader's default, plain red, and a
    // material naming a shader that does not exist.
    const char* names[] = {"tinted", "untinted", "plain", "missing"};
    Image* images[4] = {};
    for (int i = 0; i < 4; ++i) {
        RectTransform& rect = AddChild(names[i]);
        rect.SetAnchors({0.25f * static_cast<float>(i), 0},
                        {0.25f * static_cast<float>(i + 1), 0.5f});
        rect.sizeDelta = {0, 0};
        images[i] = rect.gameObject()->AddComponent<Image>();
        // Every image is red, so red in the capture means the default shader ran.
        images[i]->color = {1, 0, 0, 1};
    }
    // The first two use the same shader but separate material instances: the blue set here must
    // not leak into the second.
    images[0]->MaterialInstance().SetShader("test/ui_tint");
    images[0]->MaterialInstance().SetColor("_Tint", {0, 0, 1, 1});
    images[1]->MaterialInstance().SetShader("test/ui_tint");
    images[3]->MaterialInstance().SetShader("no_such_interface_shader");

    LogCapture log;
    world->StepFrames(1);
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
    // The quarters are 135 pixels wide, so 67, 202, 337 and 472 are their middles.
    const auto tinted = Pixel(rgba, width, height, 67, 100);
    const auto untinted = Pixel(rgba, width, height, 202, 100);
    const auto plain = Pixel(rgba, width, height, 337, 100);
    const auto missing = Pixel(rgba, width, height, 472, 100);
    EXPECT_LT(tinted[0], 15);
    EXPECT_GT(tinted[2], 240);
    EXPECT_GT(untinted[1], 240);
    EXPECT_LT(untinted[0], 15);
    EXPECT_GT(plain[0], 240) << "the default shader after a custom one";
    EXPECT_LT(plain[1], 15);
    EXPECT_GT(missing[0], 240) << "a missing shader draws with the default";
    EXPECT_LT(missing[1], 15);
}

}  // namespace
