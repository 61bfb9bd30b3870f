/*
 * Describes a capsule by its unscaled radius, height and axis, and exposes the three to field
 * visitors after the fields shared by all colliders.
 */
#include "engine/physics/CapsuleCollider.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace engine {

void CapsuleCollider::DescribeShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::Capsule;
    out.radius = radius;
    out.height = height;
    out.direction = direction;
}

void CapsuleCollider::VisitFields(FieldVisitor& visitor) {
    VisitColliderFields(visitor);
    Field(visitor, "radius", radius);
    Field(visitor, "height", height);
    Field(visitor, "direction", direction);
}

}  // namespace engine
