#pragma once

#include <cstddef>

#include "engine/core/Component.hpp"

namespace engine {

// Places its object's children on a circle of `radius` around its pivot. With n children,
// child i gets the anchored position (cos a, sin a) x radius with a = i x 360 / n + 90
// degrees: the first at the top, the others following counter-clockwise. Every child counts,
// inactive ones included, so slots keep their places when one is hidden; children without a
// RectTransform keep their slot empty.
//
// UpdateLayout() places them now; the late tick calls it again whenever the number of
// children or the radius has changed since the last placement, so a layout filled at run time
// follows on its own without rewriting positions every frame.
class CircleLayout : public Component {
public:
    float radius = 100.0f;

    void VisitFields(FieldVisitor& visitor) override;
    void Start() override { UpdateLayout(); }
    void LateUpdate() override;

    void UpdateLayout();

private:
    size_t placedCount_ = 0;
    float placedRadius_ = 0.0f;
    bool placed_ = false;
};

}  // namespace engine
