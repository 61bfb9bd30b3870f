#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A capsule along the object's x (0), y (1) or z (2) axis; `height` is measured end to end,
// caps included. The scale along the axis scales the height, the larger of the other two
// the radius.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    void DescribeShape(ColliderShape& out) const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
