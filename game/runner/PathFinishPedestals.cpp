/*
 * Runs the finish of a course from the first arrival to the win. OnRunLevel empties the order and
 * arms arrivals_, whose callback is OnArrive. OnArrive reads a racer's place from the size of
 * finishOrder, hands out the matching behaviour and, for the player, starts FinishRoutine. That
 * routine outlives the call that started it, so it reaches the level, the audio and the runtime
 * through references and lookups made after its first wait.
 */
#include "game/runner/PathFinishPedestals.hpp"

#include "engine/core/Log.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/dummy/Eye.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/CourseLevel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathFinish.hpp"
#include "game/runner/PathSegment.hpp"

namespace splice {

void PathFinishPedestals::OnEnable() {
    if (Orvel::gameConfig().finalPedestals == 0 && finishPedestals) {
        finishPedestals->gameObject()->SetActive(false);
    }
    EnabledEventListener<>::OnEnable();
}

// Runs of other levels are ignored. The order is cleared before arrivals_ begins because its size
// is the next place: one leftover entry would give the first racer place 1 instead of 0.
void PathFinishPedestals::OnRunLevel(Level& runLevel) {
    if (!BelongsToLevel(*this, runLevel)) {
        return;
    }
    level = &runLevel;
    finishOrder.clear();
    arrivals_.Begin(*this, *this, GetComponent<PathSegment>(), runLevel,
                    [this](DummyController& racer) { OnArrive(racer); });
}

void PathFinishPedestals::OnArrive(DummyController& racer) {
    const size_t place = finishOrder.size();
    if (TakePedestalBehaviour* behaviour =
            PlaceBehaviour(behaviours, place, *this, reportedShortList_)) {
        Pedestal* pedestal = finishPedestals
                                 ? finishPedestals->PedestalOfPlace(static_cast<int>(place) + 1)
                                 : nullptr;
        if (!pedestal && finishPedestals && Orvel::gameConfig().finalPedestals != 0) {
            engine::Log::Error("PathFinishPedestals on '{0}': the podium has no pedestal {1}",
                               gameObject()->name(), place + 1);
        }
        // Assigned even when null, and before the behaviour is handed over, so that a target left
        // from an earlier run is not used again.
        behaviour->targetPedestal = pedestal;
        racer.AddBehaviour(*behaviour);
    }
    // A racer that got no behaviour still takes up a place, so the racers after it keep their
    // numbers.
    finishOrder.push_back(&racer);
    if (racer.IsPlayer() && !finishing_.IsRunning()) {
        finishing_ = StartRoutine(FinishRoutine(&racer));
    }
}

engine::Routine PathFinishPedestals::FinishRoutine(engine::Ref<DummyController> player) {
    if (DummyController* racer = player.Get()) {
        if (splice::CameraController* camera = racer->CameraController()) {
            camera->EndFollow();
        }
    }
    const bool podium = Orvel::gameConfig().finalPedestals != 0;
    if (podium) {
        engine::Camera* shot = finishPedestals ? finishPedestals->FinishCamera() : nullptr;
        Eye* eye = shot ? Eye::Instance() : nullptr;
        if (eye) {
            eye->DoCamera(*shot, kCameraToPodium, false);
        }
        co_await engine::Wait::Seconds{kPodiumShow};
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->LevelComplete();
    }
    // Read after the wait, since the level may have gone while the podium was shown.
    if (Level* running = level.Get()) {
        running->Complete();
    }
    if (Runtime* runtime = Runtime::Instance()) {
        runtime->WinLevel();
    }
    co_await engine::Wait::Seconds{kCelebrationDelay};
    if (!podium) {
        for (const auto& effect : finishPS) {
            if (effect) {
                effect->Play();
            }
        }
    }
}

void PathFinishPedestals::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "segmentEndOffset", segmentEndOffset);
    engine::Field(v, "finishPedestals", finishPedestals);
    engine::Field(v, "behaviours", behaviours);
    engine::Field(v, "finishPS", finishPS);
}

}  // namespace splice
