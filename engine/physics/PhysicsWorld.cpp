/*
 * Thin front of the physics: PhysicsWorld owns a PhysicsScene and forwards steps, syncs, gravity
 * and ray queries to it, which keeps Bullet types out of its own header. Its ray methods turn the
 * scene's raw hits into an optional nearest hit or a list with one entry per collider. The static
 * Physics functions look up the current world's PhysicsWorld on each call and hand over to it,
 * with a fallback when there is none.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>

#include "engine/core/World.hpp"
#include "engine/physics/PhysicsScene.hpp"

namespace engine {

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<PhysicsScene>()) {}

// Defaulted here and not in the header because unique_ptr needs the complete PhysicsScene type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) {
    // Looking first keeps one physics per world; the world owns the new system, and callers only
    // borrow the reference.
    if (PhysicsWorld* existing = world.GetSystem<PhysicsWorld>()) {
        return *existing;
    }
    return world.AddSystem(std::make_unique<PhysicsWorld>());
}

glm::vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    scene_->SetGravity(gravity);
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
    scene_->Step(fixedDeltaTime);
}

void PhysicsWorld::SyncTransforms() {
    // False leaves out applying moves: poses asked for through MovePosition and MoveRotation wait
    // for a step.
    scene_->SyncTransforms(false);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
    RaycastHit hit;
    scene_->Raycast(origin, direction, maxDistance, layerMask, triggers, &hit, nullptr);
    // A hit starts with a null collider, so one that is still null after the query means the ray
    // met nothing.
    if (!hit.collider) {
        return std::nullopt;
    }
    return hit;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, std::vector<RaycastHit>& out, int layerMask,
                              QueryTriggerInteraction triggers) {
    out.clear();
    scene_->Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr, &out);
    // One hit per collider (a mesh reports every triangle crossed), nearest first; equal
    // distances in instance id order.
    auto byCollider = [](const RaycastHit& a, const RaycastHit& b) {
        // Sorting by collider first puts hits on the same collider side by side, nearest in front,
        // which is what std::unique needs to keep the right one. Hits A at 4, B at 2, A at 3 (A
        // having the lower id) become A3, A4, B2, then A3, B2, and the last sort gives B2, A3.
        const int ia = a.collider->GetInstanceID();
        const int ib = b.collider->GetInstanceID();
        return ia != ib ? ia < ib : a.distance < b.distance;
    };
    std::sort(out.begin(), out.end(), byCollider);
    out.erase(std::unique(out.begin(), out.end(),
                          [](const RaycastHit& a, const RaycastHit& b) {
                              return a.collider == b.collider;
                          }),
              out.end());
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, hits, layerMask, triggers);
    return hits;
}

size_t PhysicsWorld::colliderCount() const {
    return scene_->colliderCount();
}

size_t PhysicsWorld::bodyCount() const {
    return scene_->bodyCount();
}

size_t PhysicsWorld::triggerContactCount() const {
    return scene_->triggerContactCount();
}

// ---- Physics ----

namespace {

// Must match the initial gravity_ of PhysicsScene, or the reported gravity would change merely
// because physics was created.
const glm::vec3 kDefaultGravity(0.0f, -9.81f, 0.0f);

// Queries do not create the physics: a world without it has nothing to hit.
PhysicsWorld* CurrentPhysics() {
    World* world = World::Current();
    return world ? world->GetSystem<PhysicsWorld>() : nullptr;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = CurrentPhysics();
    if (!physics) {
        return std::nullopt;
    }
    return physics->Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = CurrentPhysics();
    if (!physics) {
        return {};
    }
    return physics->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* physics = CurrentPhysics();
    return physics ? physics->gravity() : kDefaultGravity;
}

void Physics::SetGravity(const glm::vec3& gravity) {
    // Unlike the queries, this creates the physics if needed, so the value has somewhere to be
    // kept; with no current world it is dropped.
    if (World* world = World::Current()) {
        PhysicsWorld::Of(*world).SetGravity(gravity);
    }
}

}  // namespace engine
