#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/DummyController.hpp"
#include "tests/game/support/ContentSuite.hpp"

namespace splice::obstacletest {

// A behaviour asset whose copies count how often they were started, so a test sees what a
// racer received without depending on any real behaviour kind.
class ProbeBehaviour : public DummyBehaviour {
public:
    int order = 2;
    int Order() const override { return order; }
    std::unique_ptr<DummyBehaviour> Clone() const override {
        auto copy = std::make_unique<ProbeBehaviour>();
        copy->order = order;
        return copy;
    }
};

// The game's content on a headless world stepped at 60 frames per second, with racers made of
// a controller on a kinematic root and a trigger capsule one level down (as the racer template
// has them).
class ObstacleFixture : public test::ContentSuite {
protected:
    void SetUp() override {
        ContentSuite::SetUp();
        Orvel::gameConfig() = OrvelGameConfig{};
    }
    void TearDown() override {
        Orvel::gameConfig() = OrvelGameConfig{};
        world.reset();
        ContentSuite::TearDown();
    }

    engine::World& World() { return *world; }

    engine::GameObject& Spawn(const std::string& templateName, const glm::vec3& position) {
        const engine::Template* source = database->FindTemplate(templateName);
        EXPECT_NE(source, nullptr) << templateName;
        engine::GameObject* root = database->Instantiate(*source, *world);
        EXPECT_NE(root, nullptr) << templateName;
        root->transform().SetPosition(position);
        return *root;
    }

    DummyController& Racer(const std::string& name, const glm::vec3& position) {
        engine::GameObject& root = world->CreateGameObject(name);
        root.transform().SetPosition(position);
        root.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* controller = root.AddComponent<DummyController>();
        engine::GameObject& volume = world->CreateGameObject("Volume", &root.transform());
        auto* capsule = volume.AddComponent<engine::CapsuleCollider>();
        capsule->isTrigger = true;
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = glm::vec3(0.0f, 0.9f, 0.0f);
        return *controller;
    }

    void Frames(int count) { world->StepFrames(count); }

    // Whether the racer's behaviour stack is in this build (the controller's own work).
    bool StackWorks() {
        DummyController& probe = Racer("Probe", {100.0f, 0.0f, 100.0f});
        ProbeBehaviour asset;
        probe.AddBehaviour(asset);
        const bool works = !probe.Behaviours().empty();
        world->DestroyImmediate(*probe.gameObject());
        return works;
    }

    std::unique_ptr<engine::World> world =
        std::make_unique<engine::World>(engine::WorldOptions{.seed = 7});
};

}  // namespace splice::obstacletest
