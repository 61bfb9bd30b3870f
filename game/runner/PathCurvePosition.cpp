/*
 * Shifts a runner along a turned direction; with magnitude 2 and curve value 0.5 the direction is
 * scaled by 1.
 */
#include "game/runner/PathCurvePosition.hpp"

#include "engine/core/Transform.hpp"

namespace splice {

glm::vec3 PathCurvePosition::ModifyPosition(const glm::vec3& position, float t,
                                            PathSegment& /*segment*/) {
    return position + transform()->TransformDirection(direction) * (magnitude * curve.Evaluate(t));
}

}  // namespace splice
