#pragma once

// Bullet-side state of a PhysicsWorld. Only engine/physics sources include this header, so
// nothing outside the physics layer compiles Bullet.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/TriggerContacts.hpp"

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// Stored in btCollisionObject::getUserIndex() to tell the two owners apart.
enum PhysicsObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct PhysicsBodyEntry;

// The built shape of one collider and, when it is not part of a body, its own object.
struct PhysicsColliderEntry {
    Collider* collider = nullptr;
    size_t slot = 0;

    // What the shape was built from, to notice changes.
    ColliderShape built;
    size_t builtVertexCount = 0;
    size_t builtIndexCount = 0;
    glm::vec3 builtScale{1.0f};
    bool builtTrigger = false;
    bool hasShape = false;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;

    // Standalone: follows the transform, owns its object.
    std::unique_ptr<btCollisionObject> object;
    // Or a child of a body's compound shape.
    PhysicsBodyEntry* body = nullptr;
    Rigidbody* attached = nullptr;

    // The last pose given to Bullet (world pose when standalone, pose in the body otherwise).
    bool hasPose = false;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Standalone: placed or moved since the last step (it sleeps through a step otherwise).
    bool awake = true;
    // The transform's pose count and the centre when the pose was last taken (`poseTaken`),
    // and the pose count when the built scale was read: an unchanged count skips the reading.
    bool poseTaken = false;
    std::uint32_t posePoseChanges = 0;
    glm::vec3 poseCenter{0.0f};
    std::uint32_t scalePoseChanges = 0;
};

struct PhysicsBodyEntry {
    Rigidbody* rigidbody = nullptr;
    size_t slot = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    std::vector<PhysicsColliderEntry*> children;  // in compound child order

    // Settings as last applied to Bullet.
    bool applied = false;
    float appliedMass = 0.0f;
    bool appliedKinematic = false;
    bool appliedGravity = false;
    RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;

    // The pose written to the transform after the last step (a different one means code
    // moved the transform, which teleports a dynamic body).
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasMovePosition = false;
    glm::vec3 movePosition{0.0f};
    bool hasMoveRotation = false;
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Kinematic: moved since the last step (it sleeps through a step otherwise, once at rest).
    bool awake = true;
    // The body transform's pose count when its pose and its children's were last taken.
    bool poseTaken = false;
    std::uint32_t posePoseChanges = 0;

    bool dynamic() const { return !appliedKinematic; }
};

// Builds a collider's Bullet shape for its current description and scale; an unusable shape
// (empty mesh) becomes an empty compound that touches nothing. Logs what was wrong.
void BuildColliderShape(PhysicsColliderEntry& entry, const ColliderShape& shape,
                        const glm::vec3& scale);

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool notify);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void ApplyBodySettings(PhysicsBodyEntry& entry);

    void Step(float dt);
    void SyncTransforms(bool applyMoves);
    void Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers, RaycastHit* closest,
                 std::vector<RaycastHit>* all);

    // The collider behind a Bullet object (for a body, its compound child `childIndex`).
    Collider* Resolve(const btCollisionObject* object, int childIndex) const;
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t triggerContactCount() const { return triggers_.size(); }

private:
    struct PairFilter : btOverlapFilterCallback {
        const PhysicsScene* scene = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    void SyncMembership();
    bool RefreshShape(PhysicsColliderEntry& entry);
    void MakeStandalone(PhysicsColliderEntry& entry);
    void Detach(PhysicsColliderEntry& entry);
    void RebuildCompound(PhysicsBodyEntry& body);
    void UpdateMass(PhysicsBodyEntry& body);
    void SyncBody(PhysicsBodyEntry& body, bool applyMoves);
    void WriteBack();
    void CollectTriggerPairs();
    void ApplyDrag(float dt);
    void SettleActivity();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    PairFilter filter_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<PhysicsColliderEntry>> colliders_;
    std::vector<std::unique_ptr<PhysicsBodyEntry>> bodies_;
    bool membershipDirty_ = false;
    TriggerContacts triggers_;
    std::vector<TriggerPair> currentPairs_;
};

}  // namespace engine
