/*
 * Component side of a simulated body: it holds the settings and passes them to a Bullet body that
 * exists only while entry_ is set. Enabling adds the body to the world's PhysicsScene and
 * disabling removes it. Setters store the value first, then push it to the live body if there is
 * one. Velocities and poses are read from Bullet while live, and from pending values or the
 * transform otherwise. Forces act only on a live, dynamic body.
 */
#include "engine/physics/Rigidbody.hpp"

#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::Rigidbody() {
    receivesTicks_ = false;
}

Rigidbody::~Rigidbody() {
    // physics_ stays null until the first enable, so a component that was never enabled has
    // nothing to remove.
    if (physics_ && entry_) {
        physics_->scene_->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    physics_ = &PhysicsWorld::Of(*world());
    physics_->scene_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) {
        physics_->scene_->RemoveBody(*this);
    }
}

void Rigidbody::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "mass", mass_);
    Field(visitor, "drag", drag_);
    Field(visitor, "angularDrag", angularDrag_);
    Field(visitor, "useGravity", useGravity_);
    Field(visitor, "isKinematic", isKinematic_);
    Field(visitor, "constraints", constraints_);
}

void Rigidbody::ApplySettings() {
    if (physics_ && entry_) {
        physics_->scene_->ApplyBodySettings(*entry_);
    }
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
    // Negative, infinite and NaN values become 0. Drag is not pushed with ApplySettings, as it is
    // not among the applied settings kept in the body entry.
    drag_ = std::isfinite(drag) && drag > 0.0f ? drag : 0.0f;
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) && drag > 0.0f ? drag : 0.0f;
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    ApplySettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    const int rotation = static_cast<int>(RigidbodyConstraints::FreezeRotation);
    // Clears the three rotation bits and keeps the position bits. From 18 (position X and rotation
    // X), others is 2, so freezing gives 114 and unfreezing gives 2.
    const int others = static_cast<int>(constraints_) & ~rotation;
    SetConstraints(static_cast<RigidbodyConstraints>(freeze ? others | rotation : others));
}

glm::vec3 Rigidbody::velocity() const {
    return entry_ ? ToGlm(entry_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Warning("Rigidbody on '{0}': velocity is not finite; ignored", gameObject()->name());
        return;
    }
    if (!entry_) {
        pendingVelocity_ = velocity;
    } else if (entry_->dynamic()) {
        // The linear factor multiplies each axis, so an axis whose factor is 0 gets no velocity. A
        // live kinematic body reaches neither branch, and the value is not kept for later.
        entry_->body->setLinearVelocity(ToBullet(velocity) * entry_->body->getLinearFactor());
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return entry_ ? ToGlm(entry_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    if (!Finite(radiansPerSecond)) {
        Log::Warning("Rigidbody on '{0}': angular velocity is not finite; ignored",
                     gameObject()->name());
        return;
    }
    if (!entry_) {
        pendingAngularVelocity_ = radiansPerSecond;
    } else if (entry_->dynamic()) {
        entry_->body->setAngularVelocity(ToBullet(radiansPerSecond) *
                                         entry_->body->getAngularFactor());
    }
}

glm::vec3 Rigidbody::position() const {
    // While live this is Bullet's pose, which can differ from a transform that code has moved
    // since the last sync.
    return entry_ ? ToGlm(entry_->body->getWorldTransform().getOrigin()) : transform()->position();
}

glm::quat Rigidbody::rotation() const {
    return entry_ ? ToGlm(entry_->body->getWorldTransform().getRotation())
                  : transform()->rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!Finite(position)) {
        return;
    }
    if (!entry_) {
        transform()->SetPosition(position);
        return;
    }
    // Only recorded here; a second call before the step replaces the first.
    entry_->hasMovePosition = true;
    entry_->movePosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!entry_) {
        transform()->SetRotation(rotation);
        return;
    }
    entry_->hasMoveRotation = true;
    entry_->moveRotation = glm::normalize(rotation);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!entry_ || !entry_->dynamic() || !Finite(force)) {
        return;
    }
    btRigidBody& body = *entry_->body;
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(value);
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying by it first cancels out: with mass 2,
            // an acceleration of 3 is applied as a force of 6.
            body.applyCentralForce(value * entry_->appliedMass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(value);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses the linear factor that Bullet applies to
            // forces and impulses, so it is multiplied in here.
            body.setLinearVelocity(body.getLinearVelocity() + value * body.getLinearFactor());
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!entry_ || !entry_->dynamic() || !Finite(torque)) {
        return;
    }
    btRigidBody& body = *entry_->body;
    const btVector3 value = ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(value);
            break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inverse = body.getInvInertiaTensorWorld();
            // Inverting the inverse inertia gives the inertia, which turns an angular acceleration
            // into a torque. A zero determinant, as when the body cannot rotate about some axis,
            // has no inverse, so nothing is applied.
            if (inverse.determinant() != 0.0f) {
                body.applyTorque(inverse.inverse() * value);
            }
            break;
        }
        case ForceMode::Impulse:
            body.applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + value * body.getAngularFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!entry_ || !entry_->dynamic() || !std::isfinite(force) || !Finite(position) ||
        !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        return;
    }
    const glm::vec3 centre = this->position();
    const float distance = glm::length(centre - position);
    // Range and falloff use the true distance to `position`; the upwards modifier changes only the
    // direction.
    if (radius > 0.0f && distance > radius) {
        return;
    }
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // With the centre at (3, 0, 0), the explosion at the origin and a modifier of 4, this is (3,
    // 4, 0), or (0.6, 0.8, 0) once normalized. Radius 10 gives a falloff of 0.7, so a force of 100
    // pushes with (42, 56, 0).
    glm::vec3 direction = centre - (position - up * upwardsModifier);
    const float length = glm::length(direction);
    // A body right at the source point has no direction to normalize, so it is pushed straight up
    // instead of dividing by zero.
    direction = length > 1e-6f ? direction / length : up;
    AddForce(direction * (force * falloff), mode);
}

}  // namespace engine
