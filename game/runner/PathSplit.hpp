#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/data/RoadDirection.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/PathModificators.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice {

class DummyController;
class PathMovement;

// The fork: stops the racers before it, lets the player tap the left or right half of the
// screen and sends every racer down the chosen branch (exitPaths[0] left, [1] right).
//
// It sits on `enterPath`, the segment leading into the fork, which is authored without
// successors. Bots that enter it wait at its start (`waitBehaviour`); the player is centred in
// the lane, the camera moves to `cameraTarget`, and at the segment's end the player waits
// too. 1.5 s later the split listens for a tap (IsWaitingForChoice), optionally shows the
// "ad_interstitial_path_split" interstitial, then Select() makes the chosen branch the enter
// segment's successor and lets everybody go. A bot reaching the fork after the choice is not
// stopped: it runs straight into the chosen branch.
class PathSplit : public EnabledEventListener<>,
                  public IPathUpdate,
                  public IPathModificator,
                  public ILevelRun,
                  public ILevelComplete {
public:
    static constexpr float kListenDelay = 1.5f;

    engine::Ref<PathSegment> enterPath;
    std::vector<engine::Ref<PathSegment>> exitPaths;
    engine::Ref<DummyBehaviour> waitBehaviour;
    engine::Ref<engine::Camera> cameraTarget;
    float durationCameraEnter = 0.5f;
    float durationCameraExit = 5.0f;

    PathSplit() { receivesTicks_ = false; }

    // Sends everybody down exitPaths[selectRoad]. Only the first choice of a race counts.
    void Select(RoadDirection selectRoad);
    // True from the moment the split listens for the player's tap until the choice is made.
    bool IsWaitingForChoice() const { return waitingForChoice_; }
    // The turn taken in this race, None before the choice.
    RoadDirection SelectedRoad() const { return selected_; }
    // Left when the tap is in the left half of a screen `screenWidth` pixels wide; the exact
    // middle goes right.
    static RoadDirection DirectionOfTap(float x, float screenWidth);

    void OnRunLevel(Level& level) override;
    void OnLevelComplete(Level& level) override;
    void OnPathUpdate(PathSegment* pathSegment) override;
    void VisitFields(engine::FieldVisitor& v) override;

    // The screen-wide tap handler (public so that a test can tap without an input surface).
    void OnClick(const engine::PointerEventData& eventData);

protected:
    void OnDisable() override;

    bool waitingForChoice_ = false;

private:
    struct Racer {
        engine::Ref<DummyController> controller;
        engine::Subscription enter;
    };

    void OnEnterSegment(DummyController& racer, PathSegment& segment);
    void OnPlayerEndSegments(PathMovement& movement, PathSegment& segment);
    void Unsubscribe(DummyController& racer);
    void StopListening();
    engine::Routine ListenForTap();
    static void RecordTurn(RoadDirection direction);

    engine::Ref<Level> level_;
    std::vector<Racer> controllers;
    engine::Subscription playerEnd_;
    engine::Subscription click_;
    engine::RoutineHandle listen_;
    RoadDirection selected_ = RoadDirection::None;
};

}  // namespace splice
