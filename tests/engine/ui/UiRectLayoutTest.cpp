/*
 * Checks how anchors, pivot, offset and size become a rectangle on screen, and how the canvas
 * picks its scale. Layout values are in reference units of a 1080x1920 canvas, while screen
 * rectangles are in pixels of a 540x960 screen, so expected numbers are halved on the way. Nested,
 * scaled and rotated rectangles then show how transforms combine with the anchored layout. No
 * frame is stepped: results must follow from the fields as they stand at the time of the call.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"

using namespace engine;
using uitest::UiFixture;

namespace {

void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Where the anchors coincide, sizeDelta is the size itself; where they differ, it is added to the
// span between them. Stretched over 1080 units with -40, the width is 1040 units or 520 pixels.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    UiRect screen;  // at 540x960 with a 1080x1920 reference (half size)
};

class RectLayoutCases : public ::testing::TestWithParam<AnchorCase> {};

// AddRect starts with centred anchors and pivot; the case overwrites them before the rectangle is
// read.
TEST_P(RectLayoutCases, ScreenRectOnAHalfSizeScreen) {
    UiFixture ui;
    const AnchorCase& c = GetParam();
    RectTransform& rect = ui.AddRect(c.name, nullptr, c.sizeDelta, c.anchoredPosition);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    ExpectRect(rect.ScreenRect(), c.screen);
}

// In offCentrePivot the pivot sits at (540, 960), so the left edge is 540 - 0.25 * 400 = 440
// units, or 220 pixels, and the bottom is 960 - 0.75 * 200 = 810, or 405. bottomBarPivotTop hangs
// below the screen, which shows that nothing is clipped. The lambda turns each name into a test
// name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutCases,
    ::testing::Values(
        AnchorCase{"centre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 50},
                   {200, 100},
                   {270, 480, 100, 50}},
        AnchorCase{"stretchWithMargin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-40, -40},
                   {10, 10, 520, 940}},
        AnchorCase{"bottomLeft", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 200}, {10, 15, 50, 100}},
        AnchorCase{"topRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {485, 905, 50, 50}},
        AnchorCase{
            "bottomBarPivotTop", {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 300}, {0, -150, 540, 150}},
        AnchorCase{"offCentrePivot",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.25f, 0.75f},
                   {0, 0},
                   {400, 200},
                   {220, 405, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectLayoutTest, NestedRectanglesFollowTheirParent) {
    UiFixture ui;
    RectTransform& lowerHalf = ui.AddRect("lowerHalf", nullptr, {0, 0});
    lowerHalf.SetAnchors({0, 0}, {1, 0.5f});
    RectTransform& child = ui.AddRect("child", lowerHalf.gameObject(), {200, 100});
    child.anchorMin = child.anchorMax = {0.5f, 1.0f};
    child.pivot = {0.5f, 1.0f};
    ExpectRect(child.ScreenRect(), {220, 430, 100, 50});

    // The parent's transform scale and offset carry down to the child.
    lowerHalf.transform()->SetLocalScale({2, 2, 1});
    // The offset adds to the anchored position and does not replace it: -480 + 100. The child's
    // top then lies 580 above the canvas centre, 1540 units or 770 pixels up, and its height of
    // 100 pixels puts the bottom at 670.
    lowerHalf.transform()->SetLocalPosition({0, 100, 0});
    // lowerHalf's pivot (its centre) moves to canvas y -380; the child's top edge, 480 units
    // above it, becomes 960 units above it at twice the scale.
    ExpectRect(child.ScreenRect(), {170, 670, 200, 100});
}

// The icon is anchored to the panel's lower-left corner, (-200, -200) from the panel's pivot, so
// an offset of (10, 20) reads as (-190, -180). Setting the local position runs the same sum
// backwards: (0, 200) needs an offset of (200, 400).
TEST(RectLayoutTest, LocalPositionIsThePivotFromTheParentPivot) {
    UiFixture ui;
    RectTransform& panel = ui.AddRect("panel", nullptr, {400, 400});
    RectTransform& icon = ui.AddRect("icon", panel.gameObject(), {50, 50});
    icon.anchorMin = icon.anchorMax = {0, 0};
    icon.anchoredPosition = {10, 20};
    EXPECT_EQ(icon.localPosition(), Vec2(-190, -180));
    icon.SetLocalPosition({0, 200});
    EXPECT_EQ(icon.anchoredPosition, Vec2(200, 400));
    ExpectRect(icon.ScreenRect(), {257.5f, 567.5f, 25, 25});

    Vec2 local;
    // The point is 6.25 pixels right of and above the icon's centre at (270, 580), which is 12.5
    // units at half scale.
    ASSERT_TRUE(icon.ScreenPointToLocal({276.25f, 586.25f}, local));
    EXPECT_NEAR(local.x, 12.5f, 1e-3f);
    EXPECT_NEAR(local.y, 12.5f, 1e-3f);
}

TEST(RectLayoutTest, RotationTurnsAboutThePivot) {
    UiFixture ui;
    RectTransform& bar = ui.AddRect("bar", nullptr, {400, 100});
    bar.transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(bar.ScreenRect(), {245, 380, 50, 200});
    // Both points lie 90 pixels from the centre. Without the rotation the answers would be
    // swapped, since the bar would reach 100 pixels sideways but just 25 upwards.
    EXPECT_TRUE(bar.ContainsScreenPoint({270, 570}));
    EXPECT_FALSE(bar.ContainsScreenPoint({360, 480}));
}

struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
};

// Match 0 follows the width and 1 the height. For 1080x1080 the ratios are 1 and 0.5625, and
// halfway in log space is their geometric mean, 0.75; a plain average would give 0.78125.
TEST(CanvasScaleTest, MatchBlendsWidthAndHeightInLogSpace) {
    const ScaleCase cases[] = {
        {{540, 960}, 0.0f, 0.5f},      {{540, 960}, 1.0f, 0.5f},    {{1080, 1080}, 0.0f, 1.0f},
        {{1080, 1080}, 1.0f, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f}, {{2160, 1920}, 0.0f, 2.0f},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_NEAR(Canvas::ScaleFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    UiFixture ui;
    ui.canvas->matchWidthOrHeight = 1.0f;
    ui.ui.SetScreenSize({1080, 1080});
    // The canvas size is the screen divided by the scale: 1080 / 0.5625 = 1920 both ways.
    EXPECT_NEAR(ui.canvas->size().y, 1920.0f, 1e-2f);
    EXPECT_NEAR(ui.canvas->size().x, 1920.0f, 1e-2f);
}

}  // namespace
