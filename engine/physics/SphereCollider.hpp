#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A sphere around `center`; the largest axis of the world scale scales the radius.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    void DescribeShape(ColliderShape& out) const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
