#pragma once

#include "engine/ui/Image.hpp"

namespace splice {

// An image drawn as nine slices, so a rounded panel keeps round corners at any size: the
// corners keep their size, the edges stretch along one axis and the middle along both.
// `border` is the corner size in sprite pixels, drawn at `border / pixelsPerUnit` canvas
// units (shrunk evenly where the rectangle is smaller than two corners). Without a sprite it
// draws as a plain image.
class SlicedImage : public engine::Image {
public:
    float border = 32.0f;
    float pixelsPerUnit = 1.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void PopulateMesh(engine::UiMesh& mesh, const engine::UiRect& rect) const override;
};

}  // namespace splice
