/*
 * Ties a collider's place in the physics scene to its enabled state: OnEnable finds the world's
 * PhysicsWorld and registers, and OnDisable withdraws. Body and layer are looked up on each call,
 * so they follow changes in the hierarchy.
 */
#include "engine/physics/Collider.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Collider::Collider() {
    receivesTicks_ = false;
}

Collider::~Collider() {
    // Only reached with the entry still set when destroyed outside the world's destroy path;
    // nobody is told then.
    if (physics_ && entry_) {
        physics_->scene_->RemoveCollider(*this, false);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    for (GameObject* object = gameObject(); object; object = object->Parent()) {
        if (Rigidbody* body = object->GetComponent<Rigidbody>()) {
            // A disabled body does not end the climb; an enabled one further up can still be
            // found.
            if (body->isActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

int Collider::layer() const {
    return gameObject() ? gameObject()->layer() : 0;
}

void Collider::OnEnable() {
    physics_ = &PhysicsWorld::Of(*world());
    physics_->scene_->AddCollider(*this);
}

void Collider::OnDisable() {
    // physics_ is null until the first OnEnable.
    if (physics_) {
        physics_->scene_->RemoveCollider(*this, true);
    }
}

void Collider::VisitColliderFields(FieldVisitor& visitor) {
    Field(visitor, "isTrigger", isTrigger);
    Field(visitor, "center", center);
}

}  // namespace engine
