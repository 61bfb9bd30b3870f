/*
 * Keeps a Bullet world in step with the game's transforms, colliders and rigidbodies. Adding a
 * component mostly just registers an entry; each step or ray query then syncs membership, bodies
 * and standalone colliders, in that order. A solid collider under a registered body joins that
 * body's compound, while triggers, meshes and bodiless colliders get a static object of their own.
 * A step goes on to apply drag, settle sleeping, simulate, write poses back and gather trigger
 * pairs. Entries, components and Bullet objects hold raw pointers to each other, so they must be
 * unlinked before anything is freed.
 */
#include "engine/physics/PhysicsScene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

// Child poses that moved less than this inside their body are left alone, so float noise
// from the transform hierarchy does not rebuild the compound every step.
constexpr float kPoseTolerance = 1e-5f;

btTransform MakeTransform(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

bool Near(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x <= kPoseTolerance && d.y <= kPoseTolerance && d.z <= kPoseTolerance;
}

bool Near(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the inner abs. The dot product is
    // the cosine of half the angle between them, so this tolerance lets through turns of up to
    // about 0.009 radians.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= kPoseTolerance;
}

// Compares exactly, and only the fields that the kind uses, so changing the radius of a box causes
// no rebuild.
bool SameShape(const ColliderShape& now, const PhysicsColliderEntry& entry) {
    const ColliderShape& built = entry.built;
    if (now.kind != built.kind) {
        return false;
    }
    switch (now.kind) {
        case ColliderShape::Kind::Box:
            return now.size == built.size;
        case ColliderShape::Kind::Sphere:
            return now.radius == built.radius;
        case ColliderShape::Kind::Capsule:
            return now.radius == built.radius && now.height == built.height &&
                   now.direction == built.direction;
        case ColliderShape::Kind::Mesh:
            // Contents are not compared. An edit in place that keeps both counts is noticed only
            // through meshVersion.
            return now.vertices == built.vertices && now.indices == built.indices &&
                   now.meshVersion == built.meshVersion &&
                   (now.vertices ? now.vertices->size() : 0) == entry.builtVertexCount &&
                   (now.indices ? now.indices->size() : 0) == entry.builtIndexCount;
    }
    return false;
}

// The collider's pose in the world: its transform's rotation, its centre through the
// transform (scaled and rotated).
void ColliderWorldPose(const Collider& collider, glm::vec3& position, glm::quat& rotation) {
    const Transform& transform = *collider.transform();
    position = transform.TransformPoint(collider.center);
    rotation = transform.rotation();
}

// The collider's pose inside the body of `rigidbody`.
void ColliderBodyPose(const Collider& collider, const Rigidbody& rigidbody, glm::vec3& position,
                      glm::quat& rotation) {
    const Transform& own = *collider.transform();
    // On the body's own transform the offset follows directly, without the rounding of a trip
    // through world space. A body pose carries no scale, so the scale goes into the offset: centre
    // (0, 1, 0) at scale 2 gives (0, 2, 0).
    if (&own == rigidbody.transform()) {
        position = collider.center * own.lossyScale();
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    glm::vec3 worldPosition;
    glm::quat worldRotation;
    ColliderWorldPose(collider, worldPosition, worldRotation);
    const Transform& body = *rigidbody.transform();
    const glm::quat inverse = glm::inverse(body.rotation());
    position = inverse * (worldPosition - body.position());
    rotation = glm::normalize(inverse * worldRotation);
}

bool UsableMass(float mass) {
    return std::isfinite(mass) && mass > 0.0f;
}

// A game scene holds a few dozen colliders; Bullet's default pools (4096 manifolds and
// algorithms, about 4 MB per scene) would sit unused. When a pool runs out Bullet allocates
// from the heap, so the smaller pools only cap what is held in advance.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                       btBroadphaseProxy* b) const {
    // With this callback set, Bullet's group and mask test no longer decides which pairs form;
    // ShouldPair does.
    return scene->ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                             static_cast<const btCollisionObject*>(b->m_clientObject));
}

// Each Bullet object takes raw pointers to ones created before it. Members are initialised in the
// order of their declaration, so the world must be declared after the parts it uses.
PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    filter_.scene = this;
    // Set before any object is added, since pairs are filtered as they form.
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    world_->setGravity(ToBullet(gravity_));
    // Bounds are refreshed where objects are placed and for awake ones (see SettleActivity).
    world_->setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
    // Bullet objects leave the world before anything they point at goes away; the
    // components forget this scene.
    for (auto& body : bodies_) {
        world_->removeRigidBody(body->body.get());
        body->rigidbody->entry_ = nullptr;
        body->rigidbody->physics_ = nullptr;
    }
    for (auto& entry : colliders_) {
        // A collider that is part of a body has no object of its own to remove.
        if (entry->object) {
            world_->removeCollisionObject(entry->object.get());
        }
        entry->collider->entry_ = nullptr;
        entry->collider->physics_ = nullptr;
    }
    // Bodies go first, because their compounds point at shapes owned by the collider entries.
    bodies_.clear();
    colliders_.clear();
}

void PhysicsScene::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    // Bullet passes the new value on to bodies in the world, except those that ApplyBodySettings
    // marked with BT_DISABLE_WORLD_GRAVITY. The stored copy serves bodies whose settings are
    // applied later.
    world_->setGravity(ToBullet(gravity));
}

// ---- Colliders ----

void PhysicsScene::AddCollider(Collider& collider) {
    // A second call for the same collider does nothing. The shape and its place in Bullet are made
    // at the next sync, which the dirty flag asks for.
    if (collider.entry_) {
        return;
    }
    auto entry = std::make_unique<PhysicsColliderEntry>();
    entry->collider = &collider;
    entry->slot = colliders_.size();
    collider.entry_ = entry.get();
    colliders_.push_back(std::move(entry));
    membershipDirty_ = true;
}

void PhysicsScene::RemoveCollider(Collider& collider, bool notify) {
    PhysicsColliderEntry* entry = collider.entry_;
    if (!entry) {
        return;
    }
    Detach(*entry);
    // Copied now, because the entry is freed below, either by the move assignment or by pop_back.
    const size_t slot = entry->slot;
    collider.entry_ = nullptr;
    // The last entry fills the gap, so removal needs no shifting: taking slot 1 out of 4 moves
    // entry 3 to slot 1. Each entry's slot must equal its index, and the order of the list is not
    // kept.
    if (slot + 1 != colliders_.size()) {
        colliders_[slot] = std::move(colliders_.back());
        colliders_[slot]->slot = slot;
    }
    colliders_.pop_back();
    // Last: the handlers this runs may enable or disable anything, this collider included.
    triggers_.Forget(collider, notify);
}

// Returns true after a rebuild. The entry is then detached from Bullet, and the caller has to
// place it again, as SyncMembership does.
bool PhysicsScene::RefreshShape(PhysicsColliderEntry& entry) {
    ColliderShape shape;
    entry.collider->DescribeShape(shape);
    const Transform& transform = *entry.collider->transform();
    // While the transform's change counter stands still, the scale used for the last build is
    // reused instead of being worked out again.
    const bool scaleKnown = entry.hasShape && transform.poseChanges() == entry.scalePoseChanges;
    const glm::vec3 scale = scaleKnown ? entry.builtScale : transform.lossyScale();
    entry.scalePoseChanges = transform.poseChanges();
    if (entry.hasShape && scale == entry.builtScale && SameShape(shape, entry)) {
        return false;
    }
    // Out of Bullet first: nothing may point at the old shape when it goes.
    Detach(entry);
    BuildColliderShape(entry, shape, scale);
    return true;
}

// Takes the collider out of Bullet, whether it is a compound child or a standalone object, but
// keeps its shape. It does nothing harmful on an entry that was never placed, so callers need not
// check first.
void PhysicsScene::Detach(PhysicsColliderEntry& entry) {
    if (PhysicsBodyEntry* body = entry.body) {
        std::erase(body->children, &entry);
        entry.body = nullptr;
        // The compound still holds the shape pointer until this rebuild, which also updates the
        // body's mass properties.
        RebuildCompound(*body);
    }
    if (entry.object) {
        world_->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    entry.hasPose = false;
    entry.poseTaken = false;
}

// Expects the shape, builtTrigger and attached to be set already, since the flags and the pair
// filter depend on them.
void PhysicsScene::MakeStandalone(PhysicsColliderEntry& entry) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(entry.shape.get());
    object->setUserPointer(&entry);
    object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (entry.builtTrigger) {
        // Bullet still reports contacts for such an object but lets them push nothing, which is
        // what a trigger needs.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    entry.awake = true;
    entry.poseTaken = false;
    ColliderWorldPose(*entry.collider, entry.lastPosition, entry.lastRotation);
    // Placed before it enters the world, because adding it computes its bounds and starts pairing
    // from this pose.
    object->setWorldTransform(MakeTransform(entry.lastPosition, entry.lastRotation));
    entry.hasPose = true;
    entry.object = std::move(object);
    world_->addCollisionObject(entry.object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter);
}

// Brings each collider's shape up to date and decides where it belongs: in a body's compound or as
// an object of its own. A collider is passed over when nothing that affects this choice has
// changed.
void PhysicsScene::SyncMembership() {
    const bool everyone = membershipDirty_;
    // Cleared up front; the local copy makes this pass look at each collider again, since an added
    // or removed body can change where any of them belongs.
    membershipDirty_ = false;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        PhysicsColliderEntry& entry = *colliders_[i];
        Collider& collider = *entry.collider;
        const bool rebuilt = RefreshShape(entry);
        const bool placed = entry.body || entry.object;
        if (!everyone && !rebuilt && placed && collider.isTrigger == entry.builtTrigger) {
            continue;
        }
        Rigidbody* attached = collider.attachedRigidbody();
        if (attached && !attached->entry_) {
            attached = nullptr;  // not in this world yet
        }
        // Triggers and meshes stay outside the compound even under a body. They still remember it
        // in `attached`, so that ShouldPair can keep them from touching their own body.
        const bool joinsBody =
            attached && !collider.isTrigger && entry.built.kind != ColliderShape::Kind::Mesh;
        if (joinsBody) {
            PhysicsBodyEntry* body = attached->entry_;
            if (entry.body != body) {
                // Leaves a former body or drops the standalone object, so the collider is never in
                // Bullet twice.
                Detach(entry);
                entry.attached = attached;
                entry.builtTrigger = false;
                entry.body = body;
                // The position in this list is also the child index in the compound, which
                // SyncBody and Resolve rely on.
                body->children.push_back(&entry);
                RebuildCompound(*body);
            }
            continue;
        }
        // A change of trigger state or attached body needs a new object, not just new fields,
        // because ShouldPair is asked when a pair forms and not again while it lasts.
        if (entry.body || !entry.object || entry.builtTrigger != collider.isTrigger ||
            entry.attached != attached) {
            Detach(entry);
            entry.attached = attached;
            entry.builtTrigger = collider.isTrigger;
            MakeStandalone(entry);
        }
    }
}

// ---- Bodies ----

void PhysicsScene::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.entry_) {
        return;
    }
    auto entry = std::make_unique<PhysicsBodyEntry>();
    entry->rigidbody = &rigidbody;
    entry->slot = bodies_.size();
    entry->compound = std::make_unique<btCompoundShape>();
    const Transform& transform = *rigidbody.transform();
    // Remembered as the pose last exchanged with Bullet; SyncBody treats a difference from it as a
    // move made by the game.
    entry->writtenPosition = transform.position();
    entry->writtenRotation = transform.rotation();
    const btTransform pose = MakeTransform(entry->writtenPosition, entry->writtenRotation);
    entry->motion = std::make_unique<btDefaultMotionState>(pose);
    // The mass of 1 is a placeholder. ApplyBodySettings below sets the real mass and inertia and
    // puts the body into the world.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, entry->motion.get(), entry->compound.get());
    info.m_friction = 0.6f;
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(entry.get());
    entry->body->setUserIndex(kBodyObject);
    entry->body->setWorldTransform(pose);
    entry->body->setInterpolationWorldTransform(pose);
    rigidbody.entry_ = entry.get();
    PhysicsBodyEntry& added = *entry;
    bodies_.push_back(std::move(entry));

    ApplyBodySettings(added);
    // Velocities set before the body existed are applied after the settings, which supply the axis
    // factors. A pending (3, 2, 0) with Y position frozen becomes (3, 0, 0).
    if (added.dynamic()) {
        added.body->setLinearVelocity(ToBullet(rigidbody.pendingVelocity_) *
                                      added.body->getLinearFactor());
        added.body->setAngularVelocity(ToBullet(rigidbody.pendingAngularVelocity_) *
                                       added.body->getAngularFactor());
    }
    // Cleared even when they were not applied, so that a later AddBody does not bring back old
    // velocities.
    rigidbody.pendingVelocity_ = glm::vec3(0.0f);
    rigidbody.pendingAngularVelocity_ = glm::vec3(0.0f);
    membershipDirty_ = true;
}

void PhysicsScene::RemoveBody(Rigidbody& rigidbody) {
    PhysicsBodyEntry* entry = rigidbody.entry_;
    if (!entry) {
        return;
    }
    world_->removeRigidBody(entry->body.get());
    // The children's shapes belong to their collider entries and outlive the compound. Only the
    // links are cut here, before the body entry is freed.
    for (PhysicsColliderEntry* child : entry->children) {
        child->body = nullptr;
        child->hasPose = false;
    }
    entry->children.clear();
    rigidbody.entry_ = nullptr;
    const size_t slot = entry->slot;
    if (slot + 1 != bodies_.size()) {
        // Same gap filling as for colliders: the last body moves in and takes over the slot
        // number, and the move assignment frees the removed entry.
        bodies_[slot] = std::move(bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();
    // Its colliders stand alone (or join an outer body) from the next sync on.
    membershipDirty_ = true;
}

// Refills the compound from body.children in list order, so that both share their indices, then
// updates what depends on the shapes: mass properties, bounds and broadphase pairs.
void PhysicsScene::RebuildCompound(PhysicsBodyEntry& body) {
    body.poseTaken = false;
    btCompoundShape& compound = *body.compound;
    // Runs from the back, since Bullet fills a removed child's place with the last one; removing
    // the last moves nothing.
    for (int i = compound.getNumChildShapes(); i-- > 0;) {
        compound.removeChildShapeByIndex(i);
    }
    for (PhysicsColliderEntry* child : body.children) {
        ColliderBodyPose(*child->collider, *body.rigidbody, child->lastPosition,
                         child->lastRotation);
        child->hasPose = true;
        compound.addChildShape(MakeTransform(child->lastPosition, child->lastRotation),
                               child->shape.get());
    }
    UpdateMass(body);
    // Re-adding lets the broadphase pair it afresh with its new extent.
    if (body.body->getBroadphaseHandle()) {
        world_->removeRigidBody(body.body.get());
        world_->addRigidBody(body.body.get());
        // Adding a body can give it the world's gravity, so a body without gravity is set to zero
        // again.
        if (!body.appliedGravity) {
            body.body->setGravity(btVector3(0, 0, 0));
        }
    }
}

void PhysicsScene::UpdateMass(PhysicsBodyEntry& body) {
    btRigidBody& rigid = *body.body;
    if (body.appliedKinematic) {
        // Zero mass means immovable to Bullet: contacts do not push a kinematic body.
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (body.compound->getNumChildShapes() > 0) {
            body.compound->calculateLocalInertia(body.appliedMass, inertia);
        } else {
            // No collider: a solid ball of 0.5 m radius.
            const float i = 0.4f * body.appliedMass * 0.25f;
            // Two fifths of mass times radius squared: a mass of 10 gives 1 on each axis. Bullet
            // reads zero inertia as unable to turn, so a body without colliders would otherwise
            // never spin.
            inertia.setValue(i, i, i);
        }
        rigid.setMassProps(body.appliedMass, inertia);
    }
    // Bullet keeps a world space copy of the inverse inertia, which has to follow the new values
    // and the current rotation.
    rigid.updateInertiaTensor();
}

// Compares the component's settings with those last applied and does nothing when they match, so
// it is cheap to call on each sync. Otherwise the body leaves the world, is set up again and is
// added back.
void PhysicsScene::ApplyBodySettings(PhysicsBodyEntry& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    if (!UsableMass(rigidbody.mass_)) {
        Log::Warning("Rigidbody on '{0}': mass {1} is not a positive number; using 1",
                     rigidbody.gameObject()->name(), rigidbody.mass_);
        // Written back to the component, so the warning is not repeated on the next sync.
        rigidbody.mass_ = 1.0f;
    }
    const float mass = rigidbody.mass_;
    if (body.applied && body.appliedMass == mass &&
        body.appliedKinematic == rigidbody.isKinematic_ &&
        body.appliedGravity == rigidbody.useGravity_ &&
        body.appliedConstraints == rigidbody.constraints_) {
        return;
    }
    btRigidBody& rigid = *body.body;
    const bool inWorld = rigid.getBroadphaseHandle() != nullptr;
    if (inWorld) {
        // Adding a body reads its flags and gravity setting, so it is taken out before they change
        // and added again at the end.
        world_->removeRigidBody(&rigid);
    }
    // Read before the applied values are overwritten, to recognise a body that has just stopped
    // being kinematic.
    const bool wasKinematic = body.applied && body.appliedKinematic;
    body.applied = true;
    body.appliedMass = mass;
    body.appliedKinematic = rigidbody.isKinematic_;
    body.appliedGravity = rigidbody.useGravity_;
    body.appliedConstraints = rigidbody.constraints_;

    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (body.appliedKinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rigid.setCollisionFlags(flags);
    // Needs the applied mass and kinematic state stored above, so it cannot run earlier.
    UpdateMass(body);
    if (body.appliedKinematic) {
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    } else if (wasKinematic) {
        // Released where the transform holds it, at rest.
        body.writtenPosition = rigidbody.transform()->position();
        body.writtenRotation = rigidbody.transform()->rotation();
        const btTransform pose = MakeTransform(body.writtenPosition, body.writtenRotation);
        rigid.setWorldTransform(pose);
        rigid.setInterpolationWorldTransform(pose);
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints c = body.appliedConstraints;
    // Gives the factor for one axis, 0 when frozen and 1 when free. Freezing only Y position makes
    // the linear factor (1, 0, 1).
    auto free = [c](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                    free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    rigid.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                     free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    if (body.appliedGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    }
    // Dynamic bodies never sleep; a kinematic one sleeps while it stands still (SettleActivity).
    rigid.forceActivationState(body.appliedKinematic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    body.awake = true;
    body.poseTaken = false;
    rigid.clearForces();
    world_->addRigidBody(&rigid);
    rigid.setGravity(body.appliedGravity ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

namespace {

// True when neither the body's transform nor any child's changed since their poses were taken.
bool PosesHold(const PhysicsBodyEntry& body, const Transform& transform) {
    // Comparing change counters avoids working out world poses for a body that did not move.
    if (!body.poseTaken || transform.poseChanges() != body.posePoseChanges) {
        return false;
    }
    // Children can move inside the body while its own transform stays put. The centre is compared
    // by itself because it belongs to the collider, and the transform's counter does not cover it.
    for (const PhysicsColliderEntry* child : body.children) {
        if (!child->poseTaken ||
            child->collider->transform()->poseChanges() != child->posePoseChanges ||
            child->collider->center != child->poseCenter) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Passes one body's pose and those of its parts to Bullet. With applyMoves false, as for ray
// queries, requested moves stay pending until the next step.
void PhysicsScene::SyncBody(PhysicsBodyEntry& body, bool applyMoves) {
    // Comes first, because a change of settings clears poseTaken and may store a new written pose,
    // both of which are used below.
    ApplyBodySettings(body);
    Rigidbody& rigidbody = *body.rigidbody;
    Transform& transform = *rigidbody.transform();
    const bool moves = applyMoves && (body.hasMovePosition || body.hasMoveRotation);
    if (!moves && PosesHold(body, transform)) {
        return;  // what Bullet was given still holds
    }
    if (applyMoves && body.hasMovePosition) {
        transform.SetPosition(body.movePosition);
        body.hasMovePosition = false;
    }
    if (applyMoves && body.hasMoveRotation) {
        transform.SetRotation(body.moveRotation);
        body.hasMoveRotation = false;
    }
    btRigidBody& rigid = *body.body;
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    bool moved = false;
    // Exact comparison works because WriteBack stores what the transform itself reports. A body
    // moved only by the simulation therefore matches and keeps Bullet's own pose.
    if (position != body.writtenPosition || rotation != body.writtenRotation) {
        const btTransform pose = MakeTransform(position, rotation);
        // For a kinematic body Bullet reads the pose from the motion state during the step, so
        // both copies are set.
        body.motion->setWorldTransform(pose);
        rigid.setWorldTransform(pose);
        // A kinematic body keeps its old interpolation pose: Bullet derives its velocity from the
        // way between the two, and with that velocity it pushes others.
        if (body.dynamic()) {
            rigid.setInterpolationWorldTransform(pose);  // a teleport, not a sweep
        }
        body.writtenPosition = position;
        body.writtenRotation = rotation;
        moved = true;
    }
    btCompoundShape& compound = *body.compound;
    for (size_t i = 0; i < body.children.size(); ++i) {
        PhysicsColliderEntry& child = *body.children[i];
        glm::vec3 localPosition;
        glm::quat localRotation;
        ColliderBodyPose(*child.collider, rigidbody, localPosition, localRotation);
        child.poseTaken = true;
        child.posePoseChanges = child.collider->transform()->poseChanges();
        child.poseCenter = child.collider->center;
        // The comparison is with the pose Bullet holds, which is not updated when skipped, so slow
        // drift adds up. At 3e-6 per sync along one axis, the first three are left alone and the
        // fourth, at 1.2e-5, is applied.
        if (Near(localPosition, child.lastPosition) && Near(localRotation, child.lastRotation)) {
            continue;
        }
        child.lastPosition = localPosition;
        child.lastRotation = localRotation;
        compound.updateChildTransform(static_cast<int>(i),
                                      MakeTransform(localPosition, localRotation), true);
        moved = true;
    }
    if (moved) {
        // Automatic bounds updates cover only awake objects, so a moved one is refreshed here and
        // marked to stay awake for the next step.
        world_->updateSingleAabb(&rigid);
        body.awake = true;
    }
    body.poseTaken = true;
    // Read after the requested moves were applied, so that they do not count as a new change at
    // the next sync.
    body.posePoseChanges = transform.poseChanges();
}

// Membership comes first, so that new shapes and bodies are in place. Standalone colliders come
// last, because moving a body's transform can carry along the triggers and meshes below it.
void PhysicsScene::SyncTransforms(bool applyMoves) {
    SyncMembership();
    for (auto& body : bodies_) {
        SyncBody(*body, applyMoves);
    }
    for (auto& owned : colliders_) {
        PhysicsColliderEntry& entry = *owned;
        // Colliders inside a compound were already placed by SyncBody.
        if (!entry.object) {
            continue;
        }
        const Transform& transform = *entry.collider->transform();
        if (entry.poseTaken && entry.hasPose && transform.poseChanges() == entry.posePoseChanges &&
            entry.collider->center == entry.poseCenter) {
            continue;  // the pose it was given still holds
        }
        glm::vec3 position;
        glm::quat rotation;
        ColliderWorldPose(*entry.collider, position, rotation);
        entry.poseTaken = true;
        entry.posePoseChanges = transform.poseChanges();
        entry.poseCenter = entry.collider->center;
        // The counter may have moved without changing the pose, for example when a value was set
        // to what it already was. The object then stays asleep.
        if (entry.hasPose && position == entry.lastPosition && rotation == entry.lastRotation) {
            continue;
        }
        entry.lastPosition = position;
        entry.lastRotation = rotation;
        entry.hasPose = true;
        entry.object->setWorldTransform(MakeTransform(position, rotation));
        world_->updateSingleAabb(entry.object.get());
        entry.awake = true;
    }
}

// Bullet skips the narrow phase of a pair whose objects both sleep, keeping its contacts, and
// refreshes the bounds of awake objects only: what did not move since the last step sleeps
// through this one. Its contacts are the ones it had, since neither side moved; a moved object
// has its bounds refreshed as it is placed. A kinematic body sleeps only once its velocity
// (derived by Bullet from its last move) is back to zero, so a body pushed by it sees the
// same velocity as before.
void PhysicsScene::SettleActivity() {
    for (auto& owned : colliders_) {
        PhysicsColliderEntry& entry = *owned;
        if (entry.object) {
            entry.object->forceActivationState(entry.awake ? ACTIVE_TAG : ISLAND_SLEEPING);
            // The mark lasts for one step: without another move, the object sleeps through the
            // next one.
            entry.awake = false;
        }
    }
    for (auto& owned : bodies_) {
        PhysicsBodyEntry& body = *owned;
        if (!body.dynamic()) {
            const btRigidBody& rigid = *body.body;
            // After a single move, the first step gives the body a velocity. The second still
            // finds that velocity, keeps the body active and lets Bullet bring it to zero; the
            // third puts it to sleep.
            const bool still =
                rigid.getLinearVelocity().isZero() && rigid.getAngularVelocity().isZero();
            body.body->forceActivationState(body.awake || !still ? ACTIVE_TAG : ISLAND_SLEEPING);
            body.awake = false;
        }
    }
}

void PhysicsScene::ApplyDrag(float dt) {
    for (auto& body : bodies_) {
        if (!body->dynamic()) {
            continue;
        }
        const Rigidbody& rigidbody = *body->rigidbody;
        btRigidBody& rigid = *body->body;
        if (rigidbody.drag_ > 0.0f) {
            // The factor is held at zero or above, so strong drag stops a body instead of
            // reversing it. Drag 2 at dt 0.02 keeps 0.96 of the velocity; drag 100 would give -1
            // and is cut to 0.
            rigid.setLinearVelocity(rigid.getLinearVelocity() *
                                    std::max(0.0f, 1.0f - rigidbody.drag_ * dt));
        }
        if (rigidbody.angularDrag_ > 0.0f) {
            rigid.setAngularVelocity(rigid.getAngularVelocity() *
                                     std::max(0.0f, 1.0f - rigidbody.angularDrag_ * dt));
        }
    }
}

void PhysicsScene::WriteBack() {
    for (auto& body : bodies_) {
        // Other bodies are driven by their transforms, so nothing flows back from Bullet for them.
        if (!body->dynamic()) {
            continue;
        }
        const btTransform& pose = body->body->getWorldTransform();
        Transform& transform = *body->rigidbody->transform();
        transform.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // What the transform reports back (its parent may round it), to spot later moves.
        body->writtenPosition = transform.position();
        body->writtenRotation = transform.rotation();
    }
}

// ---- Stepping and contacts ----

void PhysicsScene::Step(float dt) {
    SyncTransforms(true);
    ApplyDrag(dt);
    SettleActivity();
    // Zero substeps makes Bullet take one step of exactly dt instead of saving up time for fixed
    // steps.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    CollectTriggerPairs();
    triggers_.Update(currentPairs_);
}

// Finds the collider behind a Bullet object. For a standalone collider the index is ignored, as it
// may be a triangle number; for a body it selects the compound child.
Collider* PhysicsScene::Resolve(const btCollisionObject* object, int childIndex) const {
    if (!object) {
        return nullptr;
    }
    if (object->getUserIndex() == kColliderObject) {
        return static_cast<const PhysicsColliderEntry*>(object->getUserPointer())->collider;
    }
    if (object->getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const PhysicsBodyEntry*>(object->getUserPointer());
        if (childIndex >= 0 && static_cast<size_t>(childIndex) < body->children.size()) {
            return body->children[static_cast<size_t>(childIndex)]->collider;
        }
        // Without a usable index a body with one part is still unambiguous. With several parts, or
        // none, the result is null, and callers must check for it.
        if (body->children.size() == 1) {
            return body->children.front()->collider;
        }
    }
    return nullptr;
}

bool PhysicsScene::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        bool trigger = false;
        bool dynamic = false;
        const Rigidbody* attached = nullptr;
        const GameObject* object = nullptr;
    };
    // Reads the trigger state and body that the object was placed with, not the component's
    // current values, so the answer fits what Bullet holds. An object of unknown kind keeps a null
    // game object and is refused below.
    auto describe = [](const btCollisionObject* object) {
        Side side;
        if (object->getUserIndex() == kColliderObject) {
            const auto* entry = static_cast<const PhysicsColliderEntry*>(object->getUserPointer());
            side.trigger = entry->builtTrigger;
            side.attached = entry->attached;
            side.object = entry->collider->gameObject();
        } else if (object->getUserIndex() == kBodyObject) {
            const auto* entry = static_cast<const PhysicsBodyEntry*>(object->getUserPointer());
            side.dynamic = entry->dynamic();
            side.attached = entry->rigidbody;
            side.object = entry->rigidbody->gameObject();
        }
        return side;
    };
    const Side first = describe(a);
    const Side second = describe(b);
    // Colliders on the same game object never pair with each other, even when one of them is a
    // trigger.
    if (!first.object || !second.object || first.object == second.object) {
        return false;
    }
    if (first.attached && first.attached == second.attached) {
        return false;  // parts of one body never touch each other
    }
    // Bodiless and kinematic volumes only meet when one of them is a trigger.
    return first.trigger || second.trigger || first.dynamic || second.dynamic;
}

void PhysicsScene::CollectTriggerPairs() {
    currentPairs_.clear();
    auto isTrigger = [](const btCollisionObject* object) {
        return object->getUserIndex() == kColliderObject &&
               static_cast<const PhysicsColliderEntry*>(object->getUserPointer())->builtTrigger;
    };
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        // Pairs of solid objects are left out early, before their contact points are looked at.
        if (!isTrigger(a) && !isTrigger(b)) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > 0.0f) {
                continue;  // close, not touching
            }
            // Resolved point by point, because the contacts of one manifold can lie on different
            // parts of a compound.
            Collider* first = Resolve(a, point.m_index0);
            Collider* second = Resolve(b, point.m_index1);
            if (!first || !second || first == second) {
                continue;
            }
            const bool firstTrigger = first->entry_ && first->entry_->builtTrigger;
            const bool secondTrigger = second->entry_ && second->entry_->builtTrigger;
            if (!firstTrigger && !secondTrigger) {
                continue;
            }
            // Puts the trigger first or, between two triggers, the lower ID, so a pair looks the
            // same whichever way round Bullet reports it. Trigger 12 and solid 7 give (12, 7);
            // triggers 12 and 7 give (7, 12).
            const bool swap = firstTrigger == secondTrigger
                                  ? second->GetInstanceID() < first->GetInstanceID()
                                  : secondTrigger;
            if (swap) {
                std::swap(first, second);
            }
            // Added once for each touching point, so the same pair can occur several times in the
            // list.
            currentPairs_.push_back(
                {first->GetInstanceID(), second->GetInstanceID(), first, second});
        }
    }
}

}  // namespace engine
