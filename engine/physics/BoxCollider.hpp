#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// An axis-aligned box in the object's space, `size` end to end around `center`.
class BoxCollider final : public Collider {
public:
    glm::vec3 size{1.0f};

    void DescribeShape(ColliderShape& out) const override;
    void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace engine
