#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Flies over a hole at the racer's speed; `threshold` before the far side it lands.
class FlyBehaviour : public DummyBehaviourKind<FlyBehaviour>,
                     public IDummyBehaviourStart,
                     public IDummyBehaviourUpdate {
public:
    enum class State : int { In = 0, Out = 1 };

    float threshold = 2.0f;
    State state = State::In;

    void Start() override;
    void Update() override;

    void CopyAuthored(const FlyBehaviour& from) { threshold = from.threshold; }
    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "threshold", threshold); }
};

}  // namespace splice
