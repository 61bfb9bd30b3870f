#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/FinishArrivals.hpp"
#include "game/runner/PathModificators.hpp"

namespace splice {

class DummyController;
class PathSegment;

// The plain finish: racers get their place behaviour in arrival order; the player's arrival
// completes and wins the level.
//
// On the last segment's scene object. `offset` lengthens the segment, so a racer stands at the
// curve's end that much longer before it counts as arrived; `behaviours[n]` is given to the
// n-th racer to arrive (0-based). A plain finish has no losing outcome.
class PathFinish : public EnabledEventListener<>,
                   public IPathModificatorLength,
                   public IPathModificatorGizmos,
                   public ILevelRun {
public:
    float offset = 0.0f;
    std::vector<engine::Ref<DummyBehaviour>> behaviours;

    PathFinish() { receivesTicks_ = false; }

    float ModifyLenght(float lenght, PathSegment& /*segment*/) override { return offset + lenght; }
    void OnRunLevel(Level& level) override;
    const std::vector<DummyController*>& FinishOrder() const { return finishOrder_; }
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "offset", offset);
        engine::Field(v, "behaviours", behaviours);
    }

protected:
    std::vector<DummyController*> finishOrder_;

private:
    void OnArrive(DummyController& racer);

    engine::Ref<Level> level_;
    FinishArrivals arrivals_;
    bool reportedShortList_ = false;
};

// behaviours[place], or the last entry (with one error per finish) when the list is too short.
template <typename T>
T* PlaceBehaviour(const std::vector<engine::Ref<T>>& behaviours, size_t place,
                  const engine::Component& finish, bool& reported);

}  // namespace splice
