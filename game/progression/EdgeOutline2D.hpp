#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Types.hpp"

namespace splice {

// A two-dimensional edge outline: an open polyline in its rectangle's local space. Nothing
// collides with it; it records a shape's edge (a wheel segment's) for drawing aids and tests.
class EdgeOutline2D final : public engine::Component {
public:
    EdgeOutline2D() { receivesTicks_ = false; }

    std::vector<engine::Vec2> points;

    void VisitFields(engine::FieldVisitor& visitor) override;
};

}  // namespace splice
