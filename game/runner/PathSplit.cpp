// Placeholder bodies; the real split replaces them.
#include "game/runner/PathSplit.hpp"

namespace splice {

void PathSplit::Select(RoadDirection) {}
void PathSplit::OnRunLevel(Level&) {}
void PathSplit::OnLevelComplete(Level&) {}
void PathSplit::OnPathUpdate(PathSegment*) {}
void PathSplit::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "enterPath", enterPath);
    engine::Field(v, "exitPaths", exitPaths);
    engine::Field(v, "waitBehaviour", waitBehaviour);
    engine::Field(v, "cameraTarget", cameraTarget);
    engine::Field(v, "durationCameraEnter", durationCameraEnter);
    engine::Field(v, "durationCameraExit", durationCameraExit);
}

}  // namespace splice
