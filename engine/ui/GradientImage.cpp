/*
 * Builds a four-vertex quad whose bottom and top vertices carry different colours, leaving the
 * blend between them to interpolation across the triangles.
 */
#include "engine/ui/GradientImage.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace engine {

void GradientImage::VisitFields(FieldVisitor& visitor) {
    Image::VisitFields(visitor);
    Field(visitor, "colorA", colorA);
    Field(visitor, "colorB", colorB);
}

void GradientImage::PopulateMesh(UiMesh& mesh, const UiRect& rect) const {
    const UiRect uv = sprite.UvRect();
    const Vec4 tone = drawColor();
    const Vec4 top = colorA * tone;
    const Vec4 bottom = colorB * tone;
    const float x = rect.x;
    const float y = rect.y;
    const float w = rect.width;
    const float h = rect.height;
    mesh.AddVertex({x, y}, bottom, {uv.x, uv.y});
    mesh.AddVertex({x, y + h}, top, {uv.x, uv.y + uv.height});
    mesh.AddVertex({x + w, y + h}, top, {uv.x + uv.width, uv.y + uv.height});
    mesh.AddVertex({x + w, y}, bottom, {uv.x + uv.width, uv.y});
    // The indices count from the mesh's first vertex, so they name the four corners above only
    // when the mesh arrives empty.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

}  // namespace engine
