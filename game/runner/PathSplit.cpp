/*
 * Runs a fork in the course where the player taps a side of the screen to choose the road.
 * OnRunLevel subscribes to each racer's segment changes; the racer that enters this object's
 * segment is handled once, and for the player the end of that segment starts the wait for a tap.
 * The tap goes through OnClick, possibly after an ad, to Select, which links the chosen exit
 * behind enterPath and sets the racers going again. selected_ allows one choice per run, and the
 * subscriptions are dropped when the level completes or the component is disabled.
 */
#include "game/runner/PathSplit.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Screen.hpp"
#include "game/data/PlayerData.hpp"
#include "game/dummy/Eye.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/Level.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelApp.hpp"
#include "game/runner/CourseLevel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"

namespace splice {

// The exact middle counts as right: on a screen 1080 wide, 539 is left and 540 is right.
RoadDirection PathSplit::DirectionOfTap(float x, float screenWidth) {
    return x < screenWidth * 0.5f ? RoadDirection::Left : RoadDirection::Right;
}

void PathSplit::OnRunLevel(Level& level) {
    if (!BelongsToLevel(*this, level)) {
        return;
    }
    // Clears what an earlier run may have left, so old subscriptions and an old choice do not
    // reach into this one.
    StopListening();
    playerEnd_.Reset();
    controllers.clear();
    level_ = &level;
    selected_ = RoadDirection::None;
    for (DummyController* racer : RacersOf(level)) {
        PathMovement* movement = racer->Movement();
        if (!movement) {
            continue;
        }
        Racer entry;
        entry.controller = racer;
        // The callback holds a reference it can test, because the racer may be gone by the time
        // the event fires.
        engine::Ref<DummyController> racerRef(racer);
        entry.enter =
            engine::Subscription::To(movement, movement->OnEnterSegment,
                                     [this, racerRef](PathMovement&, PathSegment& segment) {
                                         if (DummyController* alive = racerRef.Get()) {
                                             OnEnterSegment(*alive, segment);
                                         }
                                     });
        controllers.push_back(std::move(entry));
    }
}

void PathSplit::OnEnterSegment(DummyController& racer, PathSegment& segment) {
    // The event comes for every segment the racer enters; only the one carrying this component is
    // the fork.
    if (!segment.HasModificator(this)) {
        return;
    }
    // Only the first arrival of a racer counts, so its subscription ends here.
    Unsubscribe(racer);
    if (selected_ != RoadDirection::None) {
        return;  // late: the chosen branch is already the enter segment's successor
    }
    PathMovement* movement = racer.Movement();
    // Other racers get the wait behaviour as soon as they enter, while the player runs on and gets
    // it at the end of the segment.
    if (!racer.IsPlayer()) {
        if (waitBehaviour) {
            racer.AddBehaviour(*waitBehaviour);
        }
        return;
    }
    if (splice::CameraController* camera = racer.CameraController()) {
        camera->EndFollow();
    }
    if (cameraTarget) {
        if (Eye* eye = Eye::Instance()) {
            eye->DoCamera(*cameraTarget, durationCameraEnter, false);
        }
    }
    if (movement) {
        movement->DoInputX(0.0f, durationCameraEnter);
        // Subscribed only now, so the player's events from before the fork do not reach
        // OnPlayerEndSegments.
        playerEnd_ = engine::Subscription::To(
            movement, movement->OnEndSegments,
            [this](PathMovement& m, PathSegment& s) { OnPlayerEndSegments(m, s); });
    }
}

void PathSplit::OnPlayerEndSegments(PathMovement& movement, PathSegment& segment) {
    playerEnd_.Reset();
    if (&segment != enterPath.Get()) {
        return;  // the enter segment led on (it should have no successor): no fork to wait at
    }
    auto* player = movement.GetComponent<DummyController>();
    if (player && waitBehaviour) {
        player->AddBehaviour(*waitBehaviour);
    }
    // Stopping the previous routine first keeps two of them from waiting for a tap at once.
    StopRoutine(listen_);
    listen_ = StartRoutine(ListenForTap());
    if (Level* level = level_.Get()) {
        EventSender::Global().Execute<ILevelSplitRoadEnter>(
            [this, level](ILevelSplitRoadEnter& listener) {
                listener.OnLevelSplitRoadEnter(*this, *level);
            });
    }
}

// Taps made during the first kListenDelay seconds are not heard, because the click subscription is
// made only after the wait.
engine::Routine PathSplit::ListenForTap() {
    co_await engine::Wait::Seconds{kListenDelay};
    click_ = engine::Subscription::To<InputHandler>(
        nullptr, InputHandler::OnClickEvent,
        [this](const engine::PointerEventData& eventData) { OnClick(eventData); });
    waitingForChoice_ = true;
}

void PathSplit::OnClick(const engine::PointerEventData& eventData) {
    // Stops listening before the ad is requested, so a second tap cannot make another choice while
    // the first is pending.
    StopListening();
    const RoadDirection direction =
        DirectionOfTap(eventData.position.x, static_cast<float>(engine::Screen::width()));
    if (Orvel::gameConfig().interPathSplit == 1) {
        // The ad may finish after this component is gone, so the callback goes through a reference
        // and not through `this`. If no ad is shown, the choice is made directly below.
        engine::Ref<PathSplit> self(this);
        const bool shown =
            Orvel::Kit().showInterstitial(OrvelApp::AD_INTERSTITIAL_PATH_SPLIT, [self, direction] {
                if (PathSplit* split = self.Get()) {
                    split->Select(direction);
                }
            });
        if (shown) {
            return;
        }
    }
    Select(direction);
}

// The order matters: the choice is fixed first, then the waiting ends, the exit is linked, the
// player moves on, and listeners are told last, when the course is already in its new state.
void PathSplit::Select(RoadDirection selectRoad) {
    if (selected_ != RoadDirection::None) {
        engine::Log::Warning("PathSplit on '{0}': the road is already chosen",
                             gameObject()->name());
        return;
    }
    StopListening();
    auto exitAt = [this](RoadDirection direction) -> PathSegment* {
        const auto index = static_cast<size_t>(direction);
        return direction != RoadDirection::None && index < exitPaths.size() ? exitPaths[index].Get()
                                                                            : nullptr;
    };
    // Any value other than Left is treated as Right, None included.
    RoadDirection direction =
        selectRoad == RoadDirection::Left ? RoadDirection::Left : RoadDirection::Right;
    // The direction's numeric value is the index into exitPaths. An empty slot falls back to the
    // other side, and the direction reported and stored is then the one really taken.
    PathSegment* exit = exitAt(direction);
    if (!exit) {
        const RoadDirection other =
            direction == RoadDirection::Left ? RoadDirection::Right : RoadDirection::Left;
        engine::Log::Error("PathSplit on '{0}': exitPaths has no segment at {1}; taking {2}",
                           gameObject()->name(), static_cast<int>(direction),
                           static_cast<int>(other));
        direction = other;
        exit = exitAt(direction);
    }
    // From here on, racers that arrive late return early in OnEnterSegment and do not start to
    // wait.
    selected_ = direction;

    if (waitBehaviour) {
        // Removal goes by type, so it needs the concrete class of the behaviour; typeid on the
        // dereferenced object gives that for a polymorphic class.
        const std::type_info& waitType = typeid(*waitBehaviour.Get());
        for (Racer& racer : controllers) {
            if (DummyController* controller = racer.controller.Get()) {
                controller->RemoveBehaviour(waitType);
            }
        }
    }
    // Linked before the player's transition below, so the exit is already a child of the enter
    // segment when the player moves on.
    if (enterPath && exit) {
        enterPath->childSegments.emplace_back(exit);
    }
    Level* level = level_.Get();
    DummyController* player = level ? PlayerRacerOf(*level) : nullptr;
    if (player) {
        if (PathMovement* movement = player->Movement(); movement && enterPath) {
            movement->DoTransition(*enterPath);
        }
        if (splice::CameraController* camera = player->CameraController()) {
            camera->BeginFollowSmooth(0.0f, durationCameraExit);
        }
    }
    if (level) {
        // Counts the listeners reached, because with none of them the turn has to be stored here.
        int listeners = 0;
        EventSender::Global().Execute<ILevelSelectRoad>(
            [level, direction, &listeners](ILevelSelectRoad& listener) {
                ++listeners;
                listener.OnLevelSelectRoad(*level, direction);
            });
        if (listeners == 0) {
            RecordTurn(direction);
        }
    }
}

void PathSplit::RecordTurn(RoadDirection direction) {
    // Nobody keeps the turns (no roadmap in the scene): store it, so the player's history of
    // turns is complete when one is.
    PlayerData::Instance().roadDirections.Modify(
        [direction](std::vector<RoadDirection>& turns) { turns.push_back(direction); });
}

// Only the subscription is reset. The entry stays in the list, since Select still goes through it
// to take the wait behaviour away.
void PathSplit::Unsubscribe(DummyController& racer) {
    for (Racer& entry : controllers) {
        if (entry.controller.Get() == &racer) {
            entry.enter.Reset();
        }
    }
}

// Covers both stages of listening: the routine still in its delay and the click subscription it
// makes afterwards.
void PathSplit::StopListening() {
    waitingForChoice_ = false;
    click_.Reset();
    StopRoutine(listen_);
}

void PathSplit::OnLevelComplete(Level& level) {
    if (!BelongsToLevel(*this, level)) {
        return;
    }
    for (Racer& racer : controllers) {
        racer.enter.Reset();
    }
    playerEnd_.Reset();
    StopListening();
}

void PathSplit::OnDisable() {
    // These callbacks capture `this`, so they must not stay subscribed while the component is
    // disabled.
    for (Racer& racer : controllers) {
        racer.enter.Reset();
    }
    playerEnd_.Reset();
    waitingForChoice_ = false;
    click_.Reset();
    EnabledEventListener<>::OnDisable();
}

// Until a road is chosen the exits are not children of the enter segment, so its own linking does
// not reach them. Passing null leaves each exit at its authored place and lays out the segments
// behind it.
void PathSplit::OnPathUpdate(PathSegment* /*pathSegment*/) {
    for (auto& exit : exitPaths) {
        if (exit) {
            exit->UpdateLinks(nullptr);
        }
    }
}

void PathSplit::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "enterPath", enterPath);
    engine::Field(v, "exitPaths", exitPaths);
    engine::Field(v, "waitBehaviour", waitBehaviour);
    engine::Field(v, "cameraTarget", cameraTarget);
    engine::Field(v, "durationCameraEnter", durationCameraEnter);
    engine::Field(v, "durationCameraExit", durationCameraExit);
}

}  // namespace splice
