/*
 * Adds a fixed tilt to a segment's rotation, rebuilding the look rotation only when `direction`
 * has changed since the last call.
 */
#include "game/runner/PathRotation.hpp"

#include "engine/path/BezierPath.hpp"

namespace splice {

glm::quat PathRotation::ModifyRotation(const glm::quat& rotation, float /*t*/,
                                       PathSegment& /*segment*/) {
    if (direction != cachedDirection_) {
        cachedDirection_ = direction;
        cachedLook_ = direction == glm::vec3(0.0f)
                          ? glm::identity<glm::quat>()
                          : engine::RotationFromFrame(direction, glm::vec3(0.0f, 1.0f, 0.0f));
    }
    // Multiplied on the right, so `direction` is read in the segment's own axes.
    return rotation * cachedLook_;
}

}  // namespace splice
