#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Walks a tight rope: the forward rate is the racer's speed less `minusSpeed` (backwards when
// that is larger); within `edgeLenght` of the end it steps off.
class RopeBehaviour : public DummyBehaviourKind<RopeBehaviour>,
                      public IDummyBehaviourStart,
                      public IDummyBehaviourUpdate {
public:
    enum class StateRope : int { None = 0, InRope = 1, OutRope = 2 };

    float minusSpeed = 0.0f;
    float edgeLenght = 0.2f;
    StateRope stateRope = StateRope::None;

    void OnAdd(DummyController& contoller) override;
    void Start() override;
    void Update() override;

    void CopyAuthored(const RopeBehaviour& from) {
        minusSpeed = from.minusSpeed;
        edgeLenght = from.edgeLenght;
    }
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "minusSpeed", minusSpeed);
        engine::Field(v, "edgeLenght", edgeLenght);
    }
};

}  // namespace splice
