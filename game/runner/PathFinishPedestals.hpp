#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/FinishArrivals.hpp"
#include "game/runner/FinishPedestals.hpp"
#include "game/runner/PathModificators.hpp"
#include "game/runner/TakePedestalBehaviour.hpp"

namespace splice {

class DummyController;
class PathSegment;

// The finish with pedestals, on the last segment's scene object. The n-th racer to arrive
// (0-based) gets behaviours[n] aimed at the pedestal numbered n + 1. The player's arrival
// starts the finish: with the podium (remote switch finalPedestals non-zero) the camera moves
// to the podium shot over 2.5 s and the level completes and wins 4 s later; without it the
// podium object is inactive, the level completes and wins at once and `finishPS` plays 0.5 s
// later. The player wins whatever its place.
//
// Authored: segmentEndOffset (added to the segment's length), finishPedestals (the podium),
// behaviours, finishPS.
class PathFinishPedestals : public EnabledEventListener<>,
                            public IPathModificatorLength,
                            public IPathModificatorGizmos,
                            public ILevelRun {
public:
    static constexpr float kCameraToPodium = 2.5f;
    static constexpr float kPodiumShow = 4.0f;
    static constexpr float kCelebrationDelay = 0.5f;

    float segmentEndOffset = 0.0f;
    engine::Ref<splice::FinishPedestals> finishPedestals;
    std::vector<engine::Ref<TakePedestalBehaviour>> behaviours;
    std::vector<engine::Ref<engine::ParticleSystem>> finishPS;

    PathFinishPedestals() { receivesTicks_ = false; }

    float ModifyLenght(float lenght, PathSegment& /*segment*/) override {
        return segmentEndOffset + lenght;
    }
    void OnRunLevel(Level& level) override;
    const std::vector<DummyController*>& FinishOrder() const { return finishOrder; }
    // True once the player's arrival has started the finish.
    bool IsFinishing() const { return finishing_.IsRunning(); }

    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    void OnArrive(DummyController& racer);
    engine::Routine FinishRoutine(engine::Ref<DummyController> player);

    engine::Ref<Level> level;
    std::vector<DummyController*> finishOrder;
    FinishArrivals arrivals_;
    engine::RoutineHandle finishing_;
    bool reportedShortList_ = false;
};

}  // namespace splice
