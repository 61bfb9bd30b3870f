#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"
#include "game/data/RoadDirection.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/PathModificators.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice {

class DummyController;

// The fork: stops the racers before it, lets the player tap the left or right half of the
// screen and sends every racer down the chosen branch (exitPaths[0] left, [1] right).
class PathSplit : public EnabledEventListener<>,
                  public IPathUpdate,
                  public IPathModificator,
                  public ILevelRun,
                  public ILevelComplete {
public:
    engine::Ref<PathSegment> enterPath;
    std::vector<engine::Ref<PathSegment>> exitPaths;
    engine::Ref<DummyBehaviour> waitBehaviour;
    engine::Ref<engine::Camera> cameraTarget;
    float durationCameraEnter = 0.5f;
    float durationCameraExit = 5.0f;

    PathSplit() { receivesTicks_ = false; }

    void Select(RoadDirection selectRoad);
    // True from the moment the split listens for the player's tap until the choice is made.
    bool IsWaitingForChoice() const { return waitingForChoice_; }

    void OnRunLevel(Level& level) override;
    void OnLevelComplete(Level& level) override;
    void OnPathUpdate(PathSegment* pathSegment) override;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    bool waitingForChoice_ = false;
};

}  // namespace splice
