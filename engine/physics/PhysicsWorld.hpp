#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/FrameSystem.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace engine {

class World;
class Collider;
class Rigidbody;
class PhysicsScene;

// The physics of one world, a frame system stepped once per fixed step (after that step's
// FixedUpdate ticks). Each step: colliders and kinematic bodies take their transforms' poses,
// the simulation advances, dynamic bodies write their poses back, then trigger contacts that
// began or ended are reported in a fixed order (by the colliders' instance ids). What stands
// still costs little: a pair of colliders neither of which moved since the last step keeps the
// contacts it had without being tested again, so a long course of resting obstacles does not
// slow the step down.
//
// Trigger rules: a trigger reports every collider it overlaps, with or without a body, other
// triggers included, except colliders of its own object or its own body. Reports go to the
// active and enabled components of each collider's own object. When a collider is disabled
// or destroyed while overlapping, the other side hears OnTriggerExit at once; the side going
// away hears nothing. A collider moved under a different Rigidbody joins it when either is
// next enabled.
class PhysicsWorld final : public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, added to it on first use (the first enabled collider or body
    // does this).
    static PhysicsWorld& Of(World& world);

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    void OnFixedStep(float fixedDeltaTime) override;

    // The nearest hit along the ray within `maxDistance`, or none. `direction` need not be
    // unit length; a zero or non-finite ray hits nothing.
    std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every collider the ray crosses, nearest first, into `out` (cleared first).
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    std::vector<RaycastHit>& out, int layerMask = kAllLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Puts every collider and kinematic body at its transform's pose now. Queries call it
    // themselves; the step does too.
    void SyncTransforms();

    size_t colliderCount() const;
    size_t bodyCount() const;
    // Trigger overlaps currently known (each pair once).
    size_t triggerContactCount() const;

private:
    friend class Collider;
    friend class Rigidbody;

    std::unique_ptr<PhysicsScene> scene_;
};

// Static-style access to the current world's physics, for game code. Queries never create
// the physics (a world without it has nothing to hit).
struct Physics {
    static std::optional<RaycastHit> Raycast(
        const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<RaycastHit> RaycastAll(
        const glm::vec3& origin, const glm::vec3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The default (0, -9.81, 0) while the current world has no physics.
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& gravity);
};

}  // namespace engine
