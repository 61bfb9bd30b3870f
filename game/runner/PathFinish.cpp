/*
 * Gives each arriving racer the behaviour for its place and ends the level when the player
 * arrives. OnRunLevel clears the order and starts arrivals_, which reports racers to OnArrive; the
 * size of finishOrder_ is the next free place, counted from 0, and PlaceBehaviour turns it into a
 * behaviour.
 */
#include "game/runner/PathFinish.hpp"

#include "engine/core/Log.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/runner/CourseLevel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/TakePedestalBehaviour.hpp"

namespace splice {

template <typename T>
T* PlaceBehaviour(const std::vector<engine::Ref<T>>& behaviours, size_t place,
                  const engine::Component& finish, bool& reported) {
    if (place < behaviours.size()) {
        return behaviours[place].Get();
    }
    // With 3 behaviours the fourth racer has place 3: the error names place 4 and the racer gets
    // entry 2. The caller's flag keeps the error from repeating for later racers.
    if (!reported) {
        reported = true;
        engine::Log::Error(
            "{0} on '{1}': behaviours has {2} entries, too few for place {3}; later places get "
            "the last one",
            finish.TypeName(), finish.gameObject()->name(), behaviours.size(), place + 1);
    }
    return behaviours.empty() ? nullptr : behaviours.back().Get();
}

// The template's body is in this source file, so an element type used from another one needs its
// instantiation here to link.
template DummyBehaviour* PlaceBehaviour<DummyBehaviour>(
    const std::vector<engine::Ref<DummyBehaviour>>&, size_t, const engine::Component&, bool&);
template TakePedestalBehaviour* PlaceBehaviour<TakePedestalBehaviour>(
    const std::vector<engine::Ref<TakePedestalBehaviour>>&, size_t, const engine::Component&,
    bool&);

void PathFinish::OnRunLevel(Level& level) {
    if (!BelongsToLevel(*this, level)) {
        return;
    }
    level_ = &level;
    finishOrder_.clear();
    arrivals_.Begin(*this, *this, GetComponent<PathSegment>(), level,
                    [this](DummyController& racer) { OnArrive(racer); });
}

void PathFinish::OnArrive(DummyController& racer) {
    // The size is read before the racer is added below, so the first arrival gets place 0.
    if (DummyBehaviour* behaviour =
            PlaceBehaviour(behaviours, finishOrder_.size(), *this, reportedShortList_)) {
        racer.AddBehaviour(*behaviour);
    }
    finishOrder_.push_back(&racer);
    // Bots only take a place; the steps below run for the player alone.
    if (!racer.IsPlayer()) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->LevelComplete();
    }
    if (Level* level = level_.Get()) {
        level->Complete();
    }
    if (splice::CameraController* camera = racer.CameraController()) {
        camera->SetupTarget(nullptr);
    }
    if (Runtime* runtime = Runtime::Instance()) {
        runtime->WinLevel();
    }
}

}  // namespace splice
