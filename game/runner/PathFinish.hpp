#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/PathModificators.hpp"

namespace splice {

class DummyController;

// The plain finish: racers get their place behaviour in arrival order; the player's arrival
// completes and wins the level.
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
};

}  // namespace splice
