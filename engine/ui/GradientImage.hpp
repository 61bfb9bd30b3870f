#pragma once

#include "engine/math/Types.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

// An image shaded from `colorB` along its bottom edge to `colorA` along its top edge. Its
// mesh is one quad over the rectangle (x, y, w, h): (x, y) in colorB with texture coordinate
// (0, 0), (x, y + h) in colorA with (0, 1), (x + w, y + h) in colorA with (1, 1), (x + w, y)
// in colorB with (1, 0); triangles (0, 1, 2) and (2, 3, 0). The sprite, if any, is mapped over
// the whole quad (its region of the texture when it is part of one); fill settings are
// ignored. Both colours are multiplied by the graphic's colour and tint (white by default), so
// colour fades and pressed looks still apply.
class GradientImage : public Image {
public:
    Vec4 colorA{1.0f};
    Vec4 colorB{1.0f};

    void VisitFields(FieldVisitor& visitor) override;
    void PopulateMesh(UiMesh& mesh, const UiRect& rect) const override;
};

}  // namespace engine
