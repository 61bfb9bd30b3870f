/*
 * Builds small canvases and checks the resulting draw list: colours, batches, paint order and clip
 * rectangles. Several tests pair it with Raycast, because drawing and hit testing follow different
 * rules: a fully transparent graphic is not drawn yet still takes taps, while a mask or a disabled
 * graphic affects both. Layout units are twice the screen's pixels here, so 1080 x 1920 fills the
 * 540 x 960 screen.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/ui/RectMask2D.hpp"

using namespace engine;
using uitest::UiFixture;

namespace {

TEST(UiCanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
    UiFixture ui;
    RectTransform& outer = ui.AddRect("outer", nullptr, {200, 200});
    auto* outerGroup = outer.gameObject()->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    RectTransform& inner = ui.AddRect("inner", outer.gameObject(), {100, 100});
    auto* innerGroup = inner.gameObject()->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    innerGroup->blocksRaycasts = true;
    outerGroup->interactable = false;
    Image& image = ui.AddImage("image", inner.gameObject(), {50, 50});
    image.color = {1, 0, 0, 0.8f};

    const UiDrawList& list = ui.ui.BuildDrawList();
    ASSERT_EQ(list.vertices().size(), 4u);
    // Image alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. Only alpha is scaled; red stays at 1.
    EXPECT_FLOAT_EQ(list.vertices()[0].color.w, 0.2f);
    EXPECT_FLOAT_EQ(list.vertices()[0].color.x, 1.0f);
    const CanvasGroup::State state = CanvasGroup::StateOf(*image.gameObject());
    EXPECT_FLOAT_EQ(state.alpha, 0.25f);
    // One group that is not interactable is enough to turn off everything below it.
    EXPECT_FALSE(state.interactable);
    EXPECT_TRUE(state.blocksRaycasts);

    innerGroup->ignoreParentGroups = true;
    // The outer group no longer counts, neither its alpha nor its flag: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(ui.ui.BuildDrawList().vertices()[0].color.w, 0.4f);
    EXPECT_TRUE(CanvasGroup::StateOf(*image.gameObject()).interactable);

    innerGroup->SetEnabled(false);  // a disabled group counts for nothing
    // The same 0.4 by another route: the inner alpha is gone, but so is its ignoreParentGroups, so
    // the outer 0.5 applies again.
    EXPECT_FLOAT_EQ(ui.ui.BuildDrawList().vertices()[0].color.w, 0.4f);
}

TEST(UiCanvasGroupTest, AnInvisibleGroupDrawsNothingButStillCatchesTaps) {
    UiFixture ui;
    Image& image = ui.AddImage("cover", nullptr, {1080, 1920});
    image.gameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(ui.ui.BuildDrawList().empty());
    // The cover spans the whole screen, so a point near the corner hits it too.
    EXPECT_EQ(ui.ui.Raycast({10, 10}), &image);
}

TEST(UiDrawListTest, AWhollyClearGraphicDrawsNothingButStillCatchesTaps) {
    UiFixture ui;
    Image& catcher = ui.AddImage("catcher", nullptr, {1080, 1920});
    catcher.color = {1, 1, 1, 0};
    EXPECT_TRUE(ui.ui.BuildDrawList().empty());
    EXPECT_EQ(ui.ui.Raycast({10, 10}), &catcher);
    catcher.color.w = 0.01f;  // faint is not clear
    EXPECT_EQ(ui.ui.BuildDrawList().commands().size(), 1u);
}

TEST(UiDrawListTest, PaintsInHierarchyOrderAndBatchesSharedState) {
    UiFixture ui;
    Image& back = ui.AddImage("back", nullptr, {200, 200});
    Image& front = ui.AddImage("front", nullptr, {100, 100});
    back.color = {0, 0, 1, 1};
    front.color = {1, 0, 0, 1};
    const UiDrawList& list = ui.ui.BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u);  // same texture and material: one batch
    // Two quads of six indices each. Vertices 0 to 3 belong to the image painted first, 4 to 7 to
    // the second.
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_EQ(list.vertices()[0].color, back.color);
    EXPECT_EQ(list.vertices()[4].color, front.color);
    EXPECT_EQ(list.screenSize(), Vec2(540, 960));

    // Sibling order is paint order, so front now supplies vertex 0.
    front.transform()->SetAsFirstSibling();
    EXPECT_EQ(ui.ui.BuildDrawList().vertices()[0].color, front.color);

    // A later canvas sorts over an earlier one with a higher sorting order only.
    GameObject& overlay = ui.world.CreateGameObject("Overlay");
    auto* overlayCanvas = overlay.AddComponent<Canvas>();
    GameObject& popup = ui.world.CreateGameObject("popup", &overlay.transform());
    popup.AddComponent<RectTransform>();
    popup.AddComponent<Image>()->color = {0, 1, 0, 1};
    // A negative order puts this canvas beneath the first one, so its green image is painted first
    // although it was created last.
    overlayCanvas->sortingOrder = -1;
    EXPECT_EQ(ui.ui.BuildDrawList().vertices()[0].color, Vec4(0, 1, 0, 1));
}

TEST(UiDrawListTest, MaskClipsItsBranchAndItsTaps) {
    UiFixture ui;
    RectTransform& viewport = ui.AddRect("viewport", nullptr, {200, 200});
    viewport.gameObject()->AddComponent<RectMask2D>();
    Image& content = ui.AddImage("content", viewport.gameObject(), {1000, 200});
    const UiDrawList& list = ui.ui.BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_TRUE(list.commands()[0].clipped);
    // The 200-unit viewport is 100 pixels wide, centred on (270, 480), so it begins at 270 - 50 =
    // 220 and 480 - 50 = 430.
    EXPECT_EQ(list.commands()[0].clip, (UiRect{220, 430, 100, 100}));
    EXPECT_EQ(ui.ui.Raycast({300, 480}), &content);
    // The content is 500 pixels wide and reaches x = 520, but the mask ends at 320, so this tap
    // finds nothing.
    EXPECT_EQ(ui.ui.Raycast({400, 480}), nullptr);
}

TEST(UiDrawListTest, InactiveAndDisabledGraphicsAreSkipped) {
    UiFixture ui;
    Image& hidden = ui.AddImage("hidden", nullptr, {100, 100});
    Image& off = ui.AddImage("off", nullptr, {100, 100});
    // Two ways to switch a graphic off: through its whole object, or through the component alone.
    // Both images lie under the tested point, so either would be hit if still active.
    hidden.gameObject()->SetActive(false);
    off.SetEnabled(false);
    EXPECT_TRUE(ui.ui.BuildDrawList().empty());
    EXPECT_EQ(ui.ui.Raycast({270, 480}), nullptr);
}

}  // namespace
