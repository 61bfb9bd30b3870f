/*
 * Describes the sphere by its kind and unscaled radius, and visits the shared collider fields
 * before its own radius.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace engine {

void SphereCollider::DescribeShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::Sphere;
    out.radius = radius;
}

void SphereCollider::VisitFields(FieldVisitor& visitor) {
    VisitColliderFields(visitor);
    Field(visitor, "radius", radius);
}

}  // namespace engine
