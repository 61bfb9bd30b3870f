#pragma once

#include <memory>
#include <string>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/Pedestal.hpp"

namespace splice {

// The place behaviour of the finish with pedestals. With the podium on (remote switch
// finalPedestals), the racer runs to its pedestal's anchor at its forward speed, turns to the
// anchor's facing, plays `finishAnimation`, becomes a child of the anchor and lifts the
// pedestal. With the podium off it plays `finishAnimation` where it stopped.
//
// `targetPedestal` is written by the finish into the shared asset just before the asset is
// copied for the racer, so each copy carries its own place's pedestal.
class TakePedestalBehaviour : public DummyBehaviour,
                              public IDummyBehaviourStart,
                              public IDummyBehaviourStop {
public:
    static constexpr int kOrder = 2;
    static constexpr float kTurnToAnchor = 0.5f;
    static constexpr float kTurnOnAnchor = 0.4f;
    // The run's speed when the racer has no forward speed of its own (units per second).
    static constexpr float kFallbackSpeed = 6.0f;

    std::string finishAnimation;
    engine::Ref<Pedestal> targetPedestal;

    int Order() const override { return kOrder; }
    void Start() override;
    void Stop() override;
    std::unique_ptr<DummyBehaviour> Clone() const override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Tween turn_;
    engine::Tween move_;
};

}  // namespace splice
