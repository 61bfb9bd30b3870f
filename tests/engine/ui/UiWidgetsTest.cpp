/*
 * Tests the less common widgets: a line drawer, a circle layout, a gradient, and a shine that
 * sweeps across an image. The mesh tests call PopulateMesh through Build and compare exact
 * vertices and indices. The layout and shine tests move components on, either directly or by
 * stepping frames of the fixture's world. Each part also feeds in degenerate values, such as NaN,
 * zero size, no children or no image, and expects finite results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestSupport.hpp"
#include "engine/ui/CircleLayout.hpp"
#include "engine/ui/GradientImage.hpp"
#include "engine/ui/ImageShiness.hpp"
#include "engine/ui/UILineRenderer.hpp"
#include "engine/ui/UiMesh.hpp"

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Looks at positions and alpha, where bad input to these widgets would surface.
void ExpectFinite(const UiMesh& mesh) {
    for (const UiVertex& vertex : mesh.vertices()) {
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
        EXPECT_TRUE(std::isfinite(vertex.color.w));
    }
}

// Each call starts from an empty mesh, so counts and indices belong to this build alone.
UiMesh Build(const Graphic& graphic, const UiRect& rect = {0, 0, 100, 100}) {
    UiMesh mesh;
    graphic.PopulateMesh(mesh, rect);
    return mesh;
}

// ---- line drawer ----

TEST(UiLineRenderer, TwoLinesMakeEightVerticesAndFourTrianglesInOrder) {
    World world;
    auto& lines = *world.CreateGameObject("lines").AddComponent<UILineRenderer>();
    lines.thickness = 10.0f;
    lines.color = {1.0f, 0.5f, 0.25f, 1.0f};
    lines.AddLine({0, 0}, {100, 0});
    lines.AddLine({10, 20}, {10, 80});
    const UiMesh mesh = Build(lines);

    ASSERT_EQ(mesh.vertexCount(), 8u);
    ASSERT_EQ(mesh.triangleCount(), 4u);
    // Each line has two vertices at its start and two at its end, joined as 0 1 3 and 3 2 0. The
    // second line repeats the pattern shifted by 4.
    const std::vector<std::uint32_t> expected = {0, 1, 3, 3, 2, 0, 4, 5, 7, 7, 6, 4};
    EXPECT_EQ(mesh.indices(), expected);

    // A horizontal line turns its corner offsets by 45 degrees: straight down and up by
    // t / sqrt(2) at the start, then the same at the end.
    const float d = 5.0f * std::sqrt(2.0f);
    const auto& v = mesh.vertices();
    ExpectNear(v[0].position, {0, -d});
    ExpectNear(v[1].position, {0, d});
    ExpectNear(v[2].position, {100, -d});
    ExpectNear(v[3].position, {100, d});
    // Upwards (90 + 45 degrees): the offsets point right and left.
    ExpectNear(v[4].position, {10 + d, 20});
    ExpectNear(v[5].position, {10 - d, 20});
    ExpectNear(v[6].position, {10 + d, 80});
    ExpectNear(v[7].position, {10 - d, 80});
    for (const UiVertex& vertex : v) {
        EXPECT_EQ(vertex.color, lines.color);
    }

    lines.ClearLines();
    EXPECT_EQ(Build(lines).vertexCount(), 0u);
}

// Here the offsets (-2, -2) and (2, 2) turn by 90 degrees into (2, -2) and (-2, 2), and the end of
// the line repeats them around (30, 30).
TEST(UiLineRenderer, DiagonalLineMatchesTheRotatedOffsets) {
    World world;
    auto& lines = *world.CreateGameObject("lines").AddComponent<UILineRenderer>();
    lines.thickness = 4.0f;
    lines.AddLine({0, 0}, {30, 30});  // 45 degrees, turned to 90: offsets rotate a quarter
    const UiMesh mesh = Build(lines);
    ASSERT_EQ(mesh.vertexCount(), 4u);
    ExpectNear(mesh.vertices()[0].position, {2, -2});
    ExpectNear(mesh.vertices()[1].position, {-2, 2});
    ExpectNear(mesh.vertices()[2].position, {32, 28});
    ExpectNear(mesh.vertices()[3].position, {28, 32});
}

TEST(UiLineRenderer, DegenerateInputGivesNoNaNAndSkipsWhatCannotBeDrawn) {
    World world;
    auto& lines = *world.CreateGameObject("lines").AddComponent<UILineRenderer>();
    lines.AddLine({5, 5}, {5, 5});  // zero length: a degenerate but finite quad
    // A line with a NaN coordinate is dropped whole, which leaves two quads out of three lines.
    lines.AddLine({kNaN, 0}, {1, 1});
    lines.AddLine({0, 0}, {0, 50});
    UiMesh mesh = Build(lines);
    EXPECT_EQ(mesh.vertexCount(), 8u);
    ExpectFinite(mesh);
    // The skipped line leaves the next one's indices consecutive.
    EXPECT_EQ(mesh.indices()[6], 4u);

    // No usable thickness means no geometry at all, not quads of zero width.
    for (float thickness : {0.0f, -3.0f, kNaN}) {
        lines.thickness = thickness;
        EXPECT_EQ(Build(lines).vertexCount(), 0u) << thickness;
    }
}

// The number of lines stays the same, so after the first build the vertex buffer has no reason to
// grow. An unchanged address and capacity show that it was not reallocated.
TEST(UiLineRenderer, RedrawingEveryFrameReusesTheCanvasStorage) {
    uitest::UiFixture ui;
    auto& lines =
        *ui.AddRect("lines", nullptr, {400, 400}).gameObject()->AddComponent<UILineRenderer>();
    for (int i = 0; i < 40; ++i) {
        lines.AddLine({-200.0f + 10.0f * i, -200}, {200, -200.0f + 10.0f * i});
    }
    ui.world.StepFrames(1);
    const UiDrawList& first = ui.ui.BuildDrawList();
    ASSERT_EQ(first.indices().size(), 40u * 6u);
    // Taken as plain values before the next build, because the list they came from may be the one
    // that is refilled.
    const auto* vertices = first.vertices().data();
    const size_t capacity = first.vertices().capacity();
    for (int frame = 0; frame < 30; ++frame) {
        lines.lines[frame % 40].end.y += 1.0f;  // the lines move, as the fills animate them
        ui.world.StepFrames(1);
        const UiDrawList& list = ui.ui.BuildDrawList();
        EXPECT_EQ(list.vertices().data(), vertices);
        EXPECT_EQ(list.vertices().capacity(), capacity);
    }
}

// ---- circle layout ----

struct CircleCase {
    int children;
    std::vector<Vec2> positions;
};

class CircleLayoutCases : public ::testing::TestWithParam<CircleCase> {};

// Child i of n sits at 90 + i * 360 / n degrees. With three children and radius 50 the second is
// at 210 degrees: (50 * cos 210, 50 * sin 210) = (-43.3, -25).
TEST_P(CircleLayoutCases, StartsAtTheTopAndGoesCounterClockwise) {
    const CircleCase& c = GetParam();
    uitest::UiFixture ui;
    RectTransform& ring = ui.AddRect("ring", nullptr, {10, 10});
    auto& layout = *ring.gameObject()->AddComponent<CircleLayout>();
    layout.radius = 50.0f;
    std::vector<RectTransform*> children;
    for (int i = 0; i < c.children; ++i) {
        // Starts far off the ring, so a child that the layout forgot cannot pass by chance.
        children.push_back(&ui.AddRect("child", ring.gameObject(), {5, 5}, {999, 999}));
    }
    layout.UpdateLayout();
    for (int i = 0; i < c.children; ++i) {
        ExpectNear(children[i]->anchoredPosition, c.positions[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(UiWidgets, CircleLayoutCases,
                         ::testing::Values(CircleCase{1, {{0, 50}}},
                                           CircleCase{4, {{0, 50}, {-50, 0}, {0, -50}, {50, 0}}},
                                           CircleCase{
                                               3, {{0, 50}, {-43.3013f, -25}, {43.3013f, -25}}}));

// The layout runs again when a child is added or the radius changes, without being called by the
// test.
TEST(UiCircleLayout, FollowsChildrenAddedLaterAndCopesWithNone) {
    uitest::UiFixture ui;
    RectTransform& ring = ui.AddRect("ring", nullptr, {10, 10});
    auto& layout = *ring.gameObject()->AddComponent<CircleLayout>();
    layout.radius = 20.0f;
    ui.world.StepFrames(2);  // no children: nothing to place, nothing breaks
    RectTransform& first = ui.AddRect("a", ring.gameObject(), {5, 5});
    ui.world.StepFrames(1);
    ExpectNear(first.anchoredPosition, {0, 20});
    // A second child halves the turn to 180 degrees, so the new one goes to the bottom while the
    // first keeps the top.
    RectTransform& second = ui.AddRect("b", ring.gameObject(), {5, 5});
    ui.world.StepFrames(1);
    ExpectNear(second.anchoredPosition, {0, -20});
    // Between changes the layout leaves positions alone (a tween may move a child).
    first.anchoredPosition = {3, 3};
    ui.world.StepFrames(1);
    ExpectNear(first.anchoredPosition, {3, 3});
    // Changing the radius triggers a new layout, which also overwrites the position set by hand.
    // NaN counts as radius 0 and puts the children at the centre.
    layout.radius = kNaN;
    ui.world.StepFrames(1);
    ExpectNear(first.anchoredPosition, {0, 0});
}

// ---- gradient ----

TEST(UiGradientImage, FourVerticesFromColorBAtTheBottomToColorAAtTheTop) {
    World world;
    auto& gradient = *world.CreateGameObject("gradient").AddComponent<GradientImage>();
    gradient.colorA = {1, 0, 0, 1};
    gradient.colorB = {0, 0, 1, 0.5f};
    gradient.type = Image::Type::Filled;  // fill settings do not apply
    gradient.fillAmount = 0.2f;
    const UiMesh mesh = Build(gradient, {-50, -20, 100, 40});
    ASSERT_EQ(mesh.vertexCount(), 4u);
    // The vertices go round from the bottom left by way of the top left, so the two triangles
    // share the diagonal from 0 to 2.
    const std::vector<std::uint32_t> triangles = {0, 1, 2, 2, 3, 0};
    EXPECT_EQ(mesh.indices(), triangles);
    struct Expected {
        Vec2 position;
        Vec4 color;
        Vec2 uv;
    };
    const Expected expected[4] = {{{-50, -20}, gradient.colorB, {0, 0}},
                                  {{-50, 20}, gradient.colorA, {0, 1}},
                                  {{50, 20}, gradient.colorA, {1, 1}},
                                  {{50, -20}, gradient.colorB, {1, 0}}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(mesh.vertices()[i].position, expected[i].position);
        EXPECT_EQ(mesh.vertices()[i].color, expected[i].color) << i;
        ExpectNear(mesh.vertices()[i].uv, expected[i].uv);
    }

    // The graphic's colour (a fade) multiplies both ends; a zero-size rectangle stays finite.
    gradient.color = {1, 1, 1, 0.5f};
    const UiMesh faded = Build(gradient, {3, 4, 0, 0});
    // Vertex 1 is at the top, where colorA's alpha of 1 is halved; vertex 0 is at the bottom,
    // where colorB's 0.5 becomes 0.25.
    EXPECT_FLOAT_EQ(faded.vertices()[1].color.w, 0.5f);
    EXPECT_FLOAT_EQ(faded.vertices()[0].color.w, 0.25f);
    ExpectFinite(faded);
}

// ---- shine ----

struct ShineRig {
    // The members depend on each other: frame needs ui and shine needs frame, so their order must
    // stay.
    uitest::UiFixture ui;
    RectTransform* frame = &ui.AddRect("button", nullptr, {400, 100});
    Image* shine = &ui.AddImage("shine", frame->gameObject(), {40, 100});
    ImageShiness* shiness = nullptr;

    explicit ShineRig(bool withImage = true) {
        shine->color = {1, 1, 0.8f, 0.6f};
        GameObject& owner = ui.world.CreateGameObject("shiness", frame->transform());
        // Inactive while its fields are filled in, so the component starts with its image, speed
        // and limit already set. The shine's colour is set even earlier, since the component keeps
        // it as the default.
        owner.SetActive(false);
        shiness = owner.AddComponent<ImageShiness>();
        if (withImage) {
            shiness->shinessImage = shine;
        }
        shiness->speed = 0.5f;
        shiness->xLimit = 150.0f;
        owner.SetActive(true);
    }
};

TEST(UiImageShiness, SweepsByTheSpeedCurveAndFadesByTheAlphaCurve) {
    ShineRig rig;
    ImageShiness& s = *rig.shiness;
    EXPECT_EQ(s.defaultColor, Vec4(1, 1, 0.8f, 0.6f));  // captured on creation
    EXPECT_EQ(s.shinessRT.Get(), rig.shine->GetComponent<RectTransform>());
    s.speedCurve = AnimationCurve::Linear(0, 0, 1, 0.5f);  // s = moveStep / 2
    // The alpha curve is read at the eased position s and not at moveStep. With s = 0.125 alpha is
    // 0.75; reading it at 0.25 would give 0.5.
    s.alphaCurve = AnimationCurve::Linear(0, 1, 0.5f, 0);  // alpha = 1 - 2 s

    s.Step(0.5f);  // moveStep 0.25 -> s 0.125
    EXPECT_FLOAT_EQ(s.moveStep, 0.25f);
    // The image runs from -xLimit to +xLimit, so s = 0.125 puts it at -112.5.
    EXPECT_NEAR(s.shinessRT->localPosition().x, -150.0f + 300.0f * 0.125f, 1e-3f);
    EXPECT_NEAR(s.shinessRT->localPosition().y, 0.0f, 1e-4f);
    // The curve scales the default alpha and does not replace it: 0.6 * 0.75 = 0.45. The colour
    // channels stay as they were.
    EXPECT_NEAR(rig.shine->color.w, 0.6f * 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(rig.shine->color.z, 0.8f);

    s.Step(1.6f);  // 0.25 + 0.8 wraps to 0.05
    EXPECT_NEAR(s.moveStep, 0.05f, 1e-5f);
    s.moveStep = 0.0f;
    s.speed = -0.25f;  // backwards still wraps into [0, 1)
    s.Step(1.0f);
    EXPECT_NEAR(s.moveStep, 0.75f, 1e-5f);
}

TEST(UiImageShiness, WrapTable) {
    // The case -1e-9 is about rounding: adding 1 gives exactly 1.0 in float, which is outside the
    // range, so it must come back as 0. Values that are not finite also become 0.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f},    {0.4f, 0.4f},
        {1.0f, 0.0f},    {2.25f, 0.25f},
        {-0.25f, 0.75f}, {-1e-9f, 0.0f},
        {kNaN, 0.0f},    {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& [phase, wrapped] : cases) {
        const float result = ImageShiness::Wrap(phase);
        EXPECT_NEAR(result, wrapped, 1e-6f) << phase;
        EXPECT_TRUE(result >= 0.0f && result < 1.0f) << phase;
    }
}

// Without curves the position is moveStep itself, so half way through lands at x = -150 + 300 *
// 0.5 = 0 with the default alpha untouched.
TEST(UiImageShiness, WithoutCurvesSweepsEvenlyAndWithoutImageDoesNothingHarmful) {
    ShineRig rig;
    rig.shiness->Step(1.0f);  // moveStep 0.5 -> x 0, full alpha
    EXPECT_NEAR(rig.shiness->shinessRT->localPosition().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rig.shine->color.w, 0.6f);

    // No image is assigned and the speed is NaN. The phase must stay at 0 and the shine, which
    // exists but is not linked, must not move.
    ShineRig bare(false);
    bare.shiness->speed = kNaN;
    bare.ui.world.StepFrames(3);
    EXPECT_EQ(bare.shiness->moveStep, 0.0f);
    EXPECT_NEAR(bare.shine->GetComponent<RectTransform>()->anchoredPosition.x, 0.0f, 1e-6f);
}

// Six frames at speed 0.1 should add six times the frame time times 0.1. The low speed keeps the
// sum from wrapping, so it can be compared directly.
TEST(UiImageShiness, TheFrameTickAdvancesByTheWorldClock) {
    ShineRig rig;
    rig.shiness->speed = 0.1f;
    rig.ui.world.StepFrames(6);
    EXPECT_NEAR(rig.shiness->moveStep, 6.0f * rig.ui.world.options().fixedFrameTime * 0.1f, 1e-4f);
}

}  // namespace
