#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Runs on a travolator belt that pulls back: the forward rate is the racer's speed less
// `minusSpeed` (backwards when that is larger).
class TravolatorBehaviour : public DummyBehaviourKind<TravolatorBehaviour>,
                            public IDummyBehaviourStart,
                            public IDummyBehaviourUpdate {
public:
    static constexpr float kRunFadeSeconds = 0.1f;

    float minusSpeed = 0.0f;

    void Start() override;
    void Update() override;

    void CopyAuthored(const TravolatorBehaviour& from) { minusSpeed = from.minusSpeed; }
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "minusSpeed", minusSpeed);
    }
};

}  // namespace splice
