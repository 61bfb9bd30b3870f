#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/flow/Level.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyBehaviour.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/support/ContentSuite.hpp"
#include "tests/game/support/GameTexts.hpp"

namespace splice::decortest {

// A racer whose side is set by the test; the rest is the real controller.
class FakeRacer : public DummyController {
public:
    bool player = false;
    bool IsPlayer() const override { return player; }
};

// The game's content, a local kit with its texts, a world with a main camera looking down +Z from
// behind the start, an interface root (its screen elements are added by the test before
// Interface()), and a runner level whose racers the test adds.
class RaceDecorFixture : public test::ContentSuite {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        ContentSuite::SetUp();
        std::string error;
        kit = CreateLocalKit(test::WithGameTexts(), error);
        ASSERT_TRUE(kit) << error;
        kit->changeLanguage(OrvelLanguage::English);
        Orvel::Install(kit.get());
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.seed = 11, .fixedFrameTime = kFrame});
        engine::UiSystem::Of(*world).SetScreenSize({540.0f, 960.0f});
        engine::GameObject& camera = world->CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0.0f, 3.0f, -8.0f});
        camera.AddComponent<engine::Camera>();
        ui = &world->CreateGameObject("UI");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        running = database->Find<DummyBehaviour>("RoadRun");
        swimming = database->Find<DummyBehaviour>("PoolSwim");
        ASSERT_TRUE(running && swimming);
        engine::GameObject& levelObject = world->CreateGameObject("Level");
        level = levelObject.AddComponent<Level>();
    }
    void TearDown() override {
        for (FakeRacer* racer : racers) {
            racer->behaviours.clear();
        }
        world.reset();
        Orvel::Install(nullptr);
        ContentSuite::TearDown();
    }

    OrvelGameConfig& Config() { return Orvel::gameConfig(); }

    // A template's root instantiated under the interface root, or as a scene root.
    engine::GameObject* Build(const std::string& name, engine::Transform* parent) {
        const engine::Template* source = database->FindTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        return source ? database->Instantiate(*source, *world, parent) : nullptr;
    }
    template <typename T>
    T* BuildUi(const std::string& name) {
        engine::GameObject* root = Build(name, &ui->transform());
        T* component = root ? root->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << name;
        return component;
    }
    template <typename T>
    T* BuildSystem(const std::string& name) {
        engine::GameObject* root = Build(name, nullptr);
        return root ? root->GetComponent<T>() : nullptr;
    }
    // Finishes the interface: the screen manager collects the elements built so far.
    UIScreens* Interface() { return ui->AddComponent<UIScreens>(); }

    FakeRacer* AddRacer(bool isPlayer, const glm::vec3& position) {
        engine::GameObject& object =
            world->CreateGameObject(isPlayer ? "Player" : "Bot" + std::to_string(racers.size()));
        object.transform().SetPosition(position);
        object.AddComponent<PathMovement>();
        auto* racer = object.AddComponent<FakeRacer>();
        racer->player = isPlayer;
        racer->SetEnabled(false);  // its steering and stack are not under test
        level->RegisterContoller(*racer);
        racers.push_back(racer);
        return racer;
    }
    // A bare segment carrying only the behaviour and ability the decorations read.
    PathSegment* AddSegment(DummyBehaviour* behaviour, PropertyData* usage = nullptr) {
        engine::GameObject& object = world->CreateGameObject("Segment");
        object.SetActive(false);
        auto* segment = object.AddComponent<PathSegment>();
        segment->behaviour = behaviour;
        segment->usageProperty = usage;
        return segment;
    }
    void Leave(FakeRacer& racer, PathSegment& segment) {
        racer.Movement()->OnExitSegment.Invoke(*racer.Movement(), segment);
    }
    void Enter(FakeRacer& racer, PathSegment& segment) {
        racer.Movement()->OnEnterSegment.Invoke(*racer.Movement(), segment);
    }
    void RunFor(float seconds) { world->StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    std::unique_ptr<LocalOrvelKit> kit;
    std::unique_ptr<engine::World> world;
    engine::GameObject* ui = nullptr;
    Level* level = nullptr;
    std::vector<FakeRacer*> racers;
    // The game's running and swimming behaviours.
    DummyBehaviour* running = nullptr;
    DummyBehaviour* swimming = nullptr;
};

}  // namespace splice::decortest
