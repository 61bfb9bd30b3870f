#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "game/runner/PathModificators.hpp"

namespace splice {

// A constant tilt of the runners on the segment on this object, for instance up a wall: the
// segment's rotation followed by the rotation that looks along `direction` (world up as its up).
// A zero direction adds no tilt. Authored field: direction.
class PathRotation : public engine::Component, public IPathModifcatorRotation {
public:
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    PathRotation() { receivesTicks_ = false; }

    glm::quat ModifyRotation(const glm::quat& rotation, float t, PathSegment& segment) override;
    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "direction", direction); }

private:
    glm::vec3 cachedDirection_{0.0f, 0.0f, 1.0f};
    glm::quat cachedLook_ = glm::identity<glm::quat>();
};

}  // namespace splice
