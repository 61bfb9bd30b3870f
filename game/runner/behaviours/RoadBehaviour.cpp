/*
 * Starts the run animation only when the animator is not already heading there, then moves and
 * tilts the racer by its target velocity each Update.
 */
#include "game/runner/behaviours/RoadBehaviour.hpp"

#include <array>

#include "engine/core/Log.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/behaviours/RacerAnimations.hpp"

namespace splice {

namespace {

// States that already are, or end by themselves in, the run.
constexpr std::array<int, 3> kRunningStates{RacerAnimations::RunningState,
                                            RacerAnimations::FlyToRunState,
                                            RacerAnimations::ClimbingOutWallState};

}  // namespace

void RoadBehaviour::Start() {
    DummyAnimator* animator = Animator();
    // Both the current state on layer 0 and a transition under way are checked. After a flight,
    // for example, the animator may be in or blending into Fly To Run, which reaches the run
    // without the trigger.
    if (!animator || animator->IsPlayState(0, kRunningStates) ||
        animator->IsTransitionToState(kRunningStates)) {
        return;
    }
    engine::Log::Info("Play State run");
    animator->SetTrigger(RacerAnimations::Running);
}

void RoadBehaviour::Update() {
    DummyController* controller = Contoller();
    if (!controller) {
        return;
    }
    const glm::vec3 v = controller->TargetVelocity();
    Advance(v.x, 0.0f, v.z);
    Tilt();
}

}  // namespace splice
