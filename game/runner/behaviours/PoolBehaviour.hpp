#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

// Swims across a pool at the racer's speed; within `edgeLenght` of the end it climbs out.
// The swim animation starts as soon as the behaviour joins the stack, even below another one.
class PoolBehaviour : public DummyBehaviourKind<PoolBehaviour>,
                      public IDummyBehaviourStart,
                      public IDummyBehaviourUpdate {
public:
    enum class StatePool : int { None = 0, InPool = 1, OutPool = 2, AfterOutPool = 3 };

    float edgeLenght = 0.2f;
    StatePool statePool = StatePool::None;

    void OnAdd(DummyController& contoller) override;
    void Start() override;
    void Update() override;

    void CopyAuthored(const PoolBehaviour& from) { edgeLenght = from.edgeLenght; }
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "edgeLenght", edgeLenght);
    }
};

}  // namespace splice
