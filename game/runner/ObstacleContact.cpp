/*
 * Lets an obstacle affect one racer and then removes it. Start turns the object off when the
 * remote switch rules it out; otherwise the first trigger contact that RacerOf traces to a racer
 * runs Hit, which leaves the effect and hands over the behaviour, and the object is then
 * destroyed.
 */
#include "game/runner/ObstacleContact.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyController.hpp"

namespace splice {

DummyController* RacerOf(engine::Collider& other) {
    engine::GameObject* object = other.gameObject();
    return object ? object->GetComponentInParent<DummyController>() : nullptr;
}

bool ContactObstaclesEnabled() {
    return Orvel::gameConfig().allObstacles != 0;
}

// Narrower than ContactObstaclesEnabled: at 0 both are false, at 1 both are true, and at 2 only
// the other one is true.
bool StoneObstaclesEnabled() {
    return Orvel::gameConfig().allObstacles == 1;
}

void ContactObstacle::Start() {
    if (!ContactObstaclesEnabled()) {
        gameObject()->SetActive(false);
    }
}

void ContactObstacle::OnTriggerEnter(engine::Collider& other) {
    DummyController* racer = RacerOf(other);
    if (!racer || hit_) {
        return;
    }
    Hit(*racer);
    world()->Destroy(*gameObject());
}

void ContactObstacle::Hit(DummyController& racer) {
    hit_ = true;
    if (fXCollision) {
        if (engine::AssetDatabase* database = engine::AssetDatabase::Current()) {
            const engine::Transform& at = positionFX ? *positionFX : *transform();
            // The effect gets no parent, so it is not removed together with the obstacle.
            if (engine::GameObject* effect = database->Instantiate(*fXCollision, *world())) {
                effect->transform().SetPositionAndRotation(at.position(), at.rotation());
            }
        }
    }
    // Without a behaviour the obstacle is still used up: hit_ is already set and OnTriggerEnter
    // destroys the object.
    if (behaviour) {
        racer.AddBehaviour(*behaviour);
    } else {
        engine::Log::Warning("{0} '{1}' has no behaviour to give the racer it hit",
                             engine::UnqualifiedTypeName(typeid(*this)), gameObject()->name());
    }
}

}  // namespace splice
