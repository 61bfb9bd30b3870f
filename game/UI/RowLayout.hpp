#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class RectTransform;
}

namespace splice {

// Lines up the active child rectangles of its object, each at its own size, `spacing` apart:
// a centred horizontal row, or with `vertical` a column from the top. Children may come and
// go at any time (the laboratory fills the widgets per level); the layout follows in the
// next late tick. Children without a RectTransform are skipped. With a `fitTarget`, that
// rectangle's size along the layout becomes the children's extent plus `fitPadding` (a panel
// that grows with its rows); with no child it keeps its size.
class RowLayout : public engine::Component {
public:
    bool vertical = false;
    float spacing = 16.0f;
    engine::Ref<engine::RectTransform> fitTarget;
    float fitPadding = 0.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void LateUpdate() override;
    // Places the children now.
    void Arrange();
};

}  // namespace splice
