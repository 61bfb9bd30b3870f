// Placeholder bodies; the real movement replaces them.
#include "game/runner/PathMovement.hpp"

namespace splice {

void PathMovement::DoTransition(PathSegment& pathSegment) {
    currentPath_ = &pathSegment;
    OnEnterSegment.Invoke(*this, pathSegment);
}
void PathMovement::InputDelta(float, float, float distanceDelta) {
    distanceCovered_ += distanceDelta;
}
engine::Tween PathMovement::DoInputX(float, float) {
    return {};
}
void PathMovement::Awake() {}
void PathMovement::Update() {}

}  // namespace splice
