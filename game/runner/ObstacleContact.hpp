#pragma once

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace splice {

class DummyController;

// The racer a trigger contact belongs to: the DummyController on the touching volume's object
// or on one of its ancestors, or null when the volume is not part of a racer.
DummyController* RacerOf(engine::Collider& other);

// Whether the remote switch allObstacles has the given meaning right now: mines and road
// elements live while it is not 0, stones only while it is exactly 1.
bool ContactObstaclesEnabled();
bool StoneObstaclesEnabled();

// An obstacle that stuns the racer touching it: the behaviour handed to the racer, the effect
// left behind and where that effect appears. The obstacle's trigger volume must be on the same
// object as the component (the engine reports contacts to that object only).
//
// As it stands (mines and road elements): while the remote switch allObstacles is 0 the object
// deactivates itself at start. The first racer whose volume touches the trigger gets its own
// copy of `behaviour` (a stun) on top of its stack, the effect appears at positionFX and the
// obstacle's object is removed. Contacts of anything that is not a racer are ignored.
class ContactObstacle : public engine::Component {
public:
    engine::Ref<DummyBehaviour> behaviour;
    engine::Ref<engine::Template> fXCollision;
    engine::Ref<engine::Transform> positionFX;

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "behaviour", behaviour);
        engine::Field(v, "fXCollision", fXCollision);
        engine::Field(v, "positionFX", positionFX);
    }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // True once a racer has set the obstacle off; later contacts (another racer in the same
    // physics step, before the removal takes effect at the end of the frame) are ignored.
    bool IsHit() const { return hit_; }

protected:
    // Marks the obstacle hit, creates the effect at positionFX (this object's pose without
    // one) as a scene root, and gives the racer its own copy of `behaviour`.
    void Hit(DummyController& racer);

private:
    bool hit_ = false;
};

}  // namespace splice
