/*
 * Checks the mesh that an Image of type Filled builds for a given method, origin and amount. A
 * table of cases compares vertex count, covered area and bounding box, which together catch a
 * wrong shape without listing every vertex. Separate tests pin the direction of the radial sweep,
 * the texture coordinates of a partial fill and the handling of amounts outside 0 to 1.
 * PopulateMesh is called directly on the component, with no canvas set up and no frame stepped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.hpp"
#include "engine/ui/UiMesh.hpp"

using namespace engine;

namespace {

// Twice as wide as it is high, so swapped axes give a different box. The radial hub lands on its
// centre, (50, 25).
const UiRect kRect{0, 0, 100, 50};

// Half the cross product of two edges, summed over the triangles. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so an overlap shows up as too much area. An
// empty mesh gives 0.
float MeshArea(const UiMesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vec2 a = v[i[t]].position;
        const Vec2 b = v[i[t + 1]].position;
        const Vec2 c = v[i[t + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// An empty mesh would return an inside-out box made of the two start values, so callers check for
// vertices first.
UiRect Bounds(const UiMesh& mesh) {
    Vec2 lo(1e9f);
    Vec2 hi(-1e9f);
    for (const UiVertex& vertex : mesh.vertices()) {
        lo = glm::min(lo, vertex.position);
        hi = glm::max(hi, vertex.position);
    }
    return UiRect::FromMinMax(lo, hi);
}

void ExpectNearRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The amount also serves as the expected share of kRect's area, so each case must keep it within 0
// to 1.
struct FillCase {
    Image::FillMethod method;
    int origin;
    float amount;
    size_t vertices;
    UiRect bounds;  // ignored when there are no vertices
};

class ImageFillCases : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillCases, BuildsTheFilledPart) {
    const FillCase& c = GetParam();
    World world;
    Image& image = *world.CreateGameObject("fill").AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    UiMesh mesh;
    image.PopulateMesh(mesh, kRect);
    ASSERT_EQ(mesh.vertexCount(), c.vertices);
    // A quarter fill must cover 0.25 * 100 * 50 = 1250 square units, whichever method cut it.
    EXPECT_NEAR(MeshArea(mesh), c.amount * kRect.width * kRect.height, 1e-2f);
    if (c.vertices > 0) {
        ExpectNearRect(Bounds(mesh), c.bounds);
    }
}

using M = Image::FillMethod;
// Origin 1 fills from the far side: a horizontal quarter starts at x = 100 - 25 = 75. A full
// radial fill needs 7 vertices, the hub, the start, four corners and an end that meets the start
// again. Half a turn passes two corners and needs 5.
INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillCases,
    ::testing::Values(FillCase{M::Horizontal, 0, 0.0f, 0, {}},
                      FillCase{M::Horizontal, 0, 0.25f, 4, {0, 0, 25, 50}},
                      FillCase{M::Horizontal, 0, 0.5f, 4, {0, 0, 50, 50}},
                      FillCase{M::Horizontal, 1, 0.25f, 4, {75, 0, 25, 50}},
                      FillCase{M::Horizontal, 0, 1.0f, 4, {0, 0, 100, 50}},
                      FillCase{M::Vertical, 0, 0.0f, 0, {}},
                      FillCase{M::Vertical, 0, 0.25f, 4, {0, 0, 100, 12.5f}},
                      FillCase{M::Vertical, 1, 0.5f, 4, {0, 25, 100, 25}},
                      FillCase{M::Vertical, 0, 1.0f, 4, {0, 0, 100, 50}},
                      // Radial: the hub, the start, the corners passed and the end.
                      FillCase{M::Radial360, 0, 0.0f, 0, {}},
                      FillCase{M::Radial360, 0, 0.25f, 4, {0, 0, 50, 25}},
                      FillCase{M::Radial360, 0, 0.5f, 5, {0, 0, 50, 50}},
                      FillCase{M::Radial360, 2, 0.5f, 5, {50, 0, 50, 50}},
                      FillCase{M::Radial360, 0, 1.0f, 7, {0, 0, 100, 50}}));

// Method, origin and direction are left unset, so the expected points also pin the defaults of
// Image.
TEST(ImageFillTest, RadialSweepsClockwiseFromTheOriginUnlessTold) {
    World world;
    Image& image = *world.CreateGameObject("fill").AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillAmount = 0.25f;
    UiMesh mesh;
    image.PopulateMesh(mesh, kRect);
    // Hub, bottom middle, bottom-left corner, left middle.
    ASSERT_EQ(mesh.vertexCount(), 4u);
    EXPECT_EQ(mesh.vertices()[0].position, Vec2(50, 25));
    EXPECT_NEAR(mesh.vertices()[1].position.x, 50.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices()[1].position.y, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices()[3].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices()[3].position.y, 25.0f, 1e-4f);

    image.fillClockwise = false;
    // Emptied so that Bounds sees just the second sweep, which goes from the bottom middle to the
    // right middle.
    mesh.Clear();
    image.PopulateMesh(mesh, kRect);
    ExpectNearRect(Bounds(mesh), {50, 0, 50, 25});
}

// The sprite starts at pixel 100 of 200, so its u range is 0.5 to 1. Filling half of it must cut
// the texture at 0.75 and not squeeze the whole sprite into the shorter bar.
TEST(ImageFillTest, TextureCoordinatesFollowTheSpriteRegion) {
    World world;
    Image& image = *world.CreateGameObject("bar").AddComponent<Image>();
    image.sprite.texture = std::make_shared<UiTexture>();
    image.sprite.texture->width = 200;
    image.sprite.texture->height = 100;
    image.sprite.rect = {100, 0, 100, 50};  // the lower-right quarter
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    UiMesh mesh;
    image.PopulateMesh(mesh, kRect);
    float maxU = 0.0f;
    float minU = 1.0f;
    for (const UiVertex& vertex : mesh.vertices()) {
        maxU = std::max(maxU, vertex.uv.x);
        minU = std::min(minU, vertex.uv.x);
    }
    EXPECT_FLOAT_EQ(minU, 0.5f);
    EXPECT_FLOAT_EQ(maxU, 0.75f);
}

TEST(ImageFillTest, OutOfRangeAmountsAreClamped) {
    World world;
    Image& image = *world.CreateGameObject("fill").AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    UiMesh mesh;
    // NaN fails every ordered comparison, so a clamp made of plain comparisons could let it
    // through. It has to count as empty, like a negative amount.
    for (float amount : {-1.0f, NAN}) {
        image.fillAmount = amount;
        mesh.Clear();
        image.PopulateMesh(mesh, kRect);
        EXPECT_EQ(mesh.vertexCount(), 0u);
    }
    image.fillAmount = 3.0f;
    mesh.Clear();
    image.PopulateMesh(mesh, kRect);
    ExpectNearRect(Bounds(mesh), kRect);
}

}  // namespace
