#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/ui/UiMesh.hpp"
#include "engine/ui/UiTexture.hpp"
#include "game/UI/SlicedImage.hpp"

using namespace splice;

namespace {

struct Span {
    float x0, x1, y0, y1;
};

// The rectangles of the quads built, in the order built.
std::vector<Span> Quads(const engine::UiMesh& mesh) {
    std::vector<Span> quads;
    for (size_t i = 0; i + 3 < mesh.vertexCount(); i += 4) {
        const auto& v = mesh.vertices();
        quads.push_back(
            {v[i].position.x, v[i + 2].position.x, v[i].position.y, v[i + 2].position.y});
    }
    return quads;
}

TEST(SlicedImageTest, CornersKeepTheirSizeAndShrinkToFitASmallRectangle) {
    SlicedImage image;
    image.sprite.texture = std::make_shared<engine::UiTexture>();
    image.sprite.texture->width = 128;
    image.sprite.texture->height = 128;
    image.border = 64.0f;
    image.pixelsPerUnit = 2.0f;  // 32-unit corners

    engine::UiMesh mesh;
    image.PopulateMesh(mesh, {0.0f, 0.0f, 300.0f, 200.0f});
    std::vector<Span> quads = Quads(mesh);
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_FLOAT_EQ(quads[0].x1, 32.0f);  // lower left corner
    EXPECT_FLOAT_EQ(quads[0].y1, 32.0f);
    EXPECT_FLOAT_EQ(quads[4].x1 - quads[4].x0, 236.0f);  // the middle stretches
    EXPECT_FLOAT_EQ(quads[8].x0, 268.0f);                // upper right corner
    EXPECT_FLOAT_EQ(mesh.vertices()[2].uv.x, 0.5f);      // a corner shows a quarter of the sprite

    // A rectangle lower than two corners: they become half its height, the middle row goes.
    mesh.Clear();
    image.PopulateMesh(mesh, {0.0f, 0.0f, 300.0f, 40.0f});
    quads = Quads(mesh);
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_FLOAT_EQ(quads[0].x1, 20.0f);
    EXPECT_FLOAT_EQ(quads[0].y1, 20.0f);
}

TEST(SlicedImageTest, WithoutASpriteOrWithABadBorderItDrawsAsAPlainImage) {
    SlicedImage image;
    engine::UiMesh mesh;
    image.PopulateMesh(mesh, {0.0f, 0.0f, 100.0f, 50.0f});
    EXPECT_EQ(mesh.vertexCount(), 4u);

    image.sprite.texture = std::make_shared<engine::UiTexture>();
    image.sprite.texture->width = image.sprite.texture->height = 64;
    image.border = std::numeric_limits<float>::quiet_NaN();
    mesh.Clear();
    image.PopulateMesh(mesh, {0.0f, 0.0f, 100.0f, 50.0f});
    EXPECT_EQ(mesh.vertexCount(), 4u);
}

}  // namespace
