/*
 * Describes a box to the physics code by its unscaled size, and exposes that size after the shared
 * collider fields.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace engine {

void BoxCollider::DescribeShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::Box;
    out.size = size;
}

void BoxCollider::VisitFields(FieldVisitor& visitor) {
    VisitColliderFields(visitor);
    Field(visitor, "size", size);
}

}  // namespace engine
