#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"

namespace engine {

class PhysicsWorld;
class PhysicsScene;
struct PhysicsBodyEntry;

enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // metres per second squared, over the next step, mass ignored
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, mass ignored
};

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body made of the non-trigger colliders on its object and below it (down to
// the next Rigidbody). Dynamic bodies move by forces and gravity and write their pose to the
// transform after every physics step; a transform moved by code teleports the body.
// Kinematic bodies follow their transform at every step and push dynamic bodies aside.
// The body's origin is its transform's position (the centre of mass). Angles in radians.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Fraction of velocity lost per second (linear damping, applied every step).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    bool freezeRotation() const {
        return HasConstraint(constraints_, RigidbodyConstraints::FreezeRotation);
    }
    void SetFreezeRotation(bool freeze);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    glm::vec3 position() const;
    glm::quat rotation() const;
    // Moves the body to the pose at the next physics step (kinematic bodies sweep there and
    // push what is in the way; dynamic ones are placed).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // Ignored while kinematic or disabled.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`, `force` at the centre falling off linearly to 0
    // at `radius` (no effect beyond; radius 0 means everywhere at full force). The direction
    // is taken from a point `upwardsModifier` below `position`, which lifts bodies.
    void AddExplosionForce(float force, const glm::vec3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    friend class PhysicsWorld;
    friend class PhysicsScene;

    // Pushes changed settings to the live body.
    void ApplySettings();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Velocities given while the body is not in the world; applied when it joins.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};

    PhysicsWorld* physics_ = nullptr;
    PhysicsBodyEntry* entry_ = nullptr;
};

}  // namespace engine
