#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Climbs a wall at the racer's speed; within `edgeLenght` of the top it plays the climb-out
// and crawls over the edge at a fixed 0.5 per second whatever its speed.
class ClimbingWallBehaviour : public DummyBehaviourKind<ClimbingWallBehaviour>,
                              public IDummyBehaviourStart,
                              public IDummyBehaviourUpdate,
                              public IDummyBehaviourStop {
public:
    enum class State : int { Climb = 0, OutClimb = 1 };

    static constexpr float kOutClimbSpeed = 0.5f;

    float edgeLenght = 0.2f;
    State state = State::Climb;

    void Start() override;
    void Update() override;
    void Stop() override;

    void CopyAuthored(const ClimbingWallBehaviour& from) { edgeLenght = from.edgeLenght; }
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "edgeLenght", edgeLenght);
    }
};

}  // namespace splice
