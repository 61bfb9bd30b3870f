/*
 * Draws a filled bar as up to two adjoining quads, one in the plain colour and one in the upgrade
 * colour. PopulateMesh() works out where they meet, and AddStrip() cuts the rectangle and its uvs
 * by the same fractions, so the sprite is cropped rather than squeezed.
 */
#include "game/UI/AbilityBarImage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiMaterial.hpp"

namespace splice {
namespace {

// NaN and both infinities give 0; std::clamp alone would let NaN through.
float Clamp01(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

// The strip of `rect` from fraction `from` to `to` along the fill direction, with its uvs.
void AddStrip(engine::UiMesh& mesh, const engine::UiRect& rect, const engine::UiRect& uv,
              bool horizontal, bool reversed, float from, float to, const engine::Vec4& color) {
    if (to <= from) {
        return;
    }
    // Mirrors the span: 0.2 to 0.5 becomes 0.5 to 0.8, still in rising order.
    if (reversed) {
        const float a = 1.0f - to;
        to = 1.0f - from;
        from = a;
    }
    engine::UiRect part = rect;
    engine::UiRect partUv = uv;
    if (horizontal) {
        part.x = rect.x + rect.width * from;
        part.width = rect.width * (to - from);
        partUv.x = uv.x + uv.width * from;
        partUv.width = uv.width * (to - from);
    } else {
        part.y = rect.y + rect.height * from;
        part.height = rect.height * (to - from);
        partUv.y = uv.y + uv.height * from;
        partUv.height = uv.height * (to - from);
    }
    const engine::Vec2 corners[4] = {
        part.min(), {part.x, part.y + part.height}, part.max(), {part.x + part.width, part.y}};
    mesh.AddQuad(corners, partUv, color);
}

}  // namespace

void AbilityBarImage::PopulateMesh(engine::UiMesh& mesh, const engine::UiRect& rect) const {
    // A radial fill cannot be cut into straight strips.
    if (type != Type::Filled || fillMethod == FillMethod::Radial360 || !material ||
        !material->HasProperty(kUpgradeMask)) {
        Image::PopulateMesh(mesh, rect);
        return;
    }
    const float fill = Clamp01(fillAmount);
    // Capped at the fill: fill 0.6 with mask 0.9 gives 0.6, so the second strip is empty and the
    // whole fill is plain.
    const float mask = std::min(Clamp01(material->GetFloat(kUpgradeMask)), fill);
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    const bool reversed = fillOrigin == 1;  // Right or Top
    const engine::UiRect uv = sprite.UvRect();
    const engine::Vec4 plain = drawColor();
    engine::Vec4 upgrade = material->GetColor(kUpgradeColor, color) * tint;
    // Only the image's alpha is applied, so the upgrade part fades with the image but keeps its
    // own hue.
    upgrade.w *= color.w;
    AddStrip(mesh, rect, uv, horizontal, reversed, 0.0f, mask, plain);
    AddStrip(mesh, rect, uv, horizontal, reversed, mask, fill, upgrade);
}

}  // namespace splice
