/*
 * Gives the physics tests a per-component vector comparison and a fixture that owns a small world.
 * The helpers create a named object, place it and attach a collider, then return a reference so a
 * test can go on changing it. Simulated time passes when a test steps `world`, and `physics()`
 * reaches the physics system of that same world.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace physics_test {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A world stepped at the physics rate: one frame is one physics step.
class PhysicsFixture : public ::testing::Test {
protected:
    // At 0.02 s a frame, StepFrames(50) simulates one second.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.02f}};

    engine::PhysicsWorld& physics() { return engine::PhysicsWorld::Of(world); }

    engine::GameObject& Make(const std::string& name, const glm::vec3& position,
                             engine::Transform* parent = nullptr) {
        engine::GameObject& object = world.CreateGameObject(name, parent);
        // Set after parenting and taken as a world position: a child made at {2, 0, 5} under a
        // parent at {0, 0, 5} ends up at z = 5, not 10.
        object.transform().SetPosition(position);
        return object;
    }
    engine::BoxCollider& Box(const std::string& name, const glm::vec3& position,
                             const glm::vec3& size = glm::vec3(1.0f), bool trigger = false) {
        auto* box = Make(name, position).AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return *box;
    }
    engine::SphereCollider& Sphere(const std::string& name, const glm::vec3& position,
                                   float radius = 0.5f, bool trigger = false) {
        auto* sphere = Make(name, position).AddComponent<engine::SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        return *sphere;
    }
};

}  // namespace physics_test
