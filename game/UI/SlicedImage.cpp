/*
 * Builds a nine-slice mesh by cutting the rectangle and the sprite's part of the texture at four
 * marks on each axis, then adding a quad for each cell that has an area. The corner is worked out
 * in texture pixels and converted once to canvas units and once to texture fractions. Unusable
 * sizes or a missing texture fall back to the plain image.
 */
#include "game/UI/SlicedImage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.hpp"

namespace splice {

void SlicedImage::VisitFields(engine::FieldVisitor& visitor) {
    Image::VisitFields(visitor);
    engine::Field(visitor, "border", border);
    engine::Field(visitor, "pixelsPerUnit", pixelsPerUnit);
}

void SlicedImage::PopulateMesh(engine::UiMesh& mesh, const engine::UiRect& rect) const {
    const engine::UiTexture* texture = sprite.texture.get();
    if (!texture || texture->width <= 0 || texture->height <= 0 || !std::isfinite(border) ||
        border <= 0.0f || !std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) {
        Image::PopulateMesh(mesh, rect);
        return;
    }
    const engine::UiRect uv = sprite.UvRect();
    const float spriteWidth = uv.width * static_cast<float>(texture->width);
    const float spriteHeight = uv.height * static_cast<float>(texture->height);
    // Two corners may not overlap in the sprite: a border of 32 on a sprite 48 by 100 becomes
    // min(32, 24, 50) = 24.
    const float corner = std::min({border, spriteWidth * 0.5f, spriteHeight * 0.5f});
    float size = corner / pixelsPerUnit;
    // Only the drawn size shrinks here: in a rectangle 30 wide those 24 pixels are drawn 15 wide,
    // still with the whole corner picture.
    size = std::min({size, rect.width * 0.5f, rect.height * 0.5f});
    if (size <= 0.0f) {
        return;
    }
    const float xs[4] = {rect.x, rect.x + size, rect.x + rect.width - size, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + size, rect.y + rect.height - size, rect.y + rect.height};
    const float cu = corner / static_cast<float>(texture->width);
    const float cv = corner / static_cast<float>(texture->height);
    const float us[4] = {uv.x, uv.x + cu, uv.x + uv.width - cu, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + cv, uv.y + uv.height - cv, uv.y + uv.height};
    const engine::Vec4 tinted = drawColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Drops cells without area, such as the middle column when the two corners fill the
            // width.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            const engine::Vec2 corners[4] = {{xs[column], ys[row]},
                                             {xs[column], ys[row + 1]},
                                             {xs[column + 1], ys[row + 1]},
                                             {xs[column + 1], ys[row]}};
            mesh.AddQuad(corners,
                         engine::UiRect{us[column], vs[row], us[column + 1] - us[column],
                                        vs[row + 1] - vs[row]},
                         tinted);
        }
    }
}

}  // namespace splice
