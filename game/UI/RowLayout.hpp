#pragma once

#include "engine/core/Component.hpp"

namespace splice {

// Lines up the active child rectangles of its object, each at its own size, `spacing` apart:
// a centred horizontal row, or with `vertical` a column from the top. Children may come and
// go at any time (the laboratory fills the widgets per level); the layout follows in the
// next late tick. Children without a RectTransform are skipped.
class RowLayout : public engine::Component {
public:
    bool vertical = false;
    float spacing = 16.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void LateUpdate() override;
    // Places the children now.
    void Arrange();
};

}  // namespace splice
