// Ray queries of PhysicsScene.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsScene.hpp"

namespace engine {
namespace {

// Receives Bullet's hits for one ray, filters them by trigger and layer, and stores either the
// nearest or the whole set. When `all` is set it takes precedence; otherwise `closest` must not be
// null once something is hit.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsScene* scene = nullptr;
    int layerMask = kAllLayers;
    bool hitTriggers = true;
    glm::vec3 from{0.0f};
    glm::vec3 direction{0.0f};
    float length = 0.0f;
    RaycastHit* closest = nullptr;
    std::vector<RaycastHit>* all = nullptr;

    bool Accepts(const Collider& collider) const {
        if (!hitTriggers && collider.isTrigger) {
            return false;
        }
        // The full mask also admits colliders whose layer lies outside 0..31, which the bit test
        // below rejects. For layer 5 that test looks at the bit worth 32.
        if (layerMask == kAllLayers) {
            return true;
        }
        const int layer = collider.layer();
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == kColliderObject) {
            return Accepts(
                *static_cast<const PhysicsColliderEntry*>(object->getUserPointer())->collider);
        }
        return object->getUserIndex() == kBodyObject;  // its parts are checked one by one
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // For a compound Bullet puts the child index in m_triangleIndex. For a lone mesh it is a
        // triangle number, which Resolve ignores.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = scene->Resolve(result.m_collisionObject, child);
        if (!collider || !Accepts(*collider)) {
            // Returning the fraction unchanged leaves the ray at its present length, so colliders
            // behind a rejected one are still found.
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        glm::vec3 unit = ToGlm(normal);
        const float normalLength = glm::length(unit);
        // A zero normal cannot be normalised, so the hit then faces straight back along the ray.
        unit = normalLength > 0.0f ? unit / normalLength : -direction;
        // Mesh triangles may have either winding, so the normal is turned to face the ray's start.
        if (glm::dot(unit, direction) > 0.0f) {
            unit = -unit;
        }
        RaycastHit hit;
        hit.distance = result.m_hitFraction * length;
        hit.point = from + direction * hit.distance;
        hit.normal = unit;
        hit.collider = collider;
        if (all) {
            all->push_back(hit);
            // The ray is not shortened, so farther hits keep coming; they are stored in the order
            // Bullet reports them, not by distance.
            return m_closestHitFraction;
        }
        // The first hit is taken even at fraction 1, the very end of the ray, where the comparison
        // alone would refuse it.
        if (!m_collisionObject || result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            *closest = hit;
        }
        return m_closestHitFraction;
    }
};

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers, RaycastHit* closest,
                           std::vector<RaycastHit>* all) {
    // Pending body moves are left for the next step; the query sees the transforms as they are
    // now.
    SyncTransforms(false);
    const float directionLength = Finite(direction) ? glm::length(direction) : 0.0f;
    // The negated comparisons also catch NaN. An infinite maxDistance is fine, as it is clipped
    // below. On this return, as on a miss, the outputs stay untouched.
    if (!Finite(origin) || !(directionLength > 0.0f) || !(maxDistance > 0.0f)) {
        return;
    }
    // A long ray loses precision in Bullet: end it just past everything in the world.
    btVector3 low, high;
    broadphase_->getBroadphaseAabb(low, high);
    const glm::vec3 middle = 0.5f * (ToGlm(low) + ToGlm(high));
    // No point of the world box is farther away than this. With the origin 20 from the middle and
    // a diagonal of 10, reach is 25, so a ray of 1000 ends at 26.
    const float reach = glm::length(origin - middle) + 0.5f * glm::length(ToGlm(high - low));
    const float length = std::min(maxDistance, reach + 1.0f);

    RayCallback callback;
    callback.scene = this;
    callback.layerMask = layerMask;
    callback.hitTriggers = triggers == QueryTriggerInteraction::Collide;
    callback.from = origin;
    callback.direction = direction / directionLength;
    callback.length = length;
    callback.closest = closest;
    callback.all = all;
    callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    const glm::vec3 to = origin + callback.direction * length;
    world_->rayTest(ToBullet(origin), ToBullet(to), callback);
}

}  // namespace engine
