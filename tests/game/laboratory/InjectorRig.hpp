/*
 * Builds a small laboratory scene in code for the injector tests to run in. SetUp resets the game
 * configuration, the player data and the two static injector flags but creates no scene, so a test
 * can change Orvel::gameConfig() before it calls Build(). Build() then creates camera, turntable,
 * box, injector and dummy, joins them through Laboratory and steps one frame. From there a test
 * drives the injector through its methods and events, moves time on with RunFor or
 * world.StepFrames, and reads the results through the pointers kept here.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/GameTypes.hpp"
#include "game/data/PlayerData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/InjectorObject.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/PlayerSpot.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/ContentSuite.hpp"

namespace splice::testing {

// A laboratory laid out as in the game (camera, turntable, ingredients box with flasks) with
// the real injector template, and a stand-in dummy: one dent-able box torso on an animated
// root, so every aim either plainly hits or plainly misses it.
class InjectorRig : public test::ContentSuite {
protected:
    // World time moves by this much per step, so durations turn into whole frame counts: 0.3 s is
    // 18 frames.
    static constexpr float kFrame = 1.0f / 60.0f;
    // The aiming window: x within +-0.8 of the turntable, y from 0.4 to 1.6 above it.
    static constexpr float kXLimit = 1.6f, kYLimit = 3.2f, kYLowLimit = 0.4f;
    // The torso: 0.6 wide, 0.8 tall, 0.4 deep, centred 1 above the turntable.
    static constexpr float kTorsoY = 1.0f;

    void SetUp() override {
        ContentSuite::SetUp();
        Orvel::gameConfig() = OrvelGameConfig{};
        PlayerData::Initialize(store_);
        // These flags are static and outlive a test, so a round that was cut off in one test would
        // otherwise still block touch in the next.
        Injector::isActive = false;
        Injector::isBlockTouch = false;
    }
    // PlayerData was initialised with store_, a member that lives until the fixture is destroyed,
    // so it is shut down while the store still exists.
    void TearDown() override {
        Orvel::gameConfig() = OrvelGameConfig{};
        PlayerData::Shutdown();
        ContentSuite::TearDown();
    }

    // Builds the laboratory; the injector starts on the first frame.
    void Build() {
        engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = cameraObject.AddComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;
        cameraObject.transform().SetPosition({0.0f, 2.3f, -6.2f});
        cameraObject.transform().SetRotation(engine::Quaternions::Euler(8.0f, 0.0f, 0.0f));

        engine::GameObject& labObject = world.CreateGameObject("Laboratory");
        engine::GameObject& spotObject =
            world.CreateGameObject("Turntable", &labObject.transform());
        spot = spotObject.AddComponent<PlayerSpot>();
        spot->xLimit = kXLimit;
        spot->yLimit = kYLimit;
        spot->yLowLimit = kYLowLimit;
        engine::GameObject& boxObject = world.CreateGameObject("Box", &labObject.transform());
        boxObject.transform().SetPosition({0.0f, 0.75f, -3.4f});
        box = boxObject.AddComponent<IngredientsBox>();
        boxObject.AddComponent<IngredientSelector>();
        // Flask positions are local to the box: with the box at (0, 0.75, -3.4) this one stands at
        // (0, 0.75, -3.5) and the other at (0.6, 0.75, -3.2).
        flask = AddFlask(boxObject, {0.0f, 0.0f, -0.1f});
        otherFlask = AddFlask(boxObject, {0.6f, 0.0f, 0.2f});

        engine::GameObject* injectorObject = database->Instantiate(
            *database->FindTemplate("Injector"), world, &labObject.transform());
        // A failed ASSERT leaves Build only; the test that called it carries on with its next
        // line.
        ASSERT_NE(injectorObject, nullptr);
        injector = injectorObject->GetComponent<Injector>();
        ASSERT_NE(injector, nullptr);
        // Far from both flasks, so a test that finds the injector 0.2 above a flask knows that it
        // was moved there.
        injectorObject->transform().SetPosition({1.2f, 3.0f, -1.0f});

        engine::GameObject& dummyObject = world.CreateGameObject("Dummy");
        dummy = dummyObject.AddComponent<Dummy>();
        dummyAnimator = dummyObject.AddComponent<engine::Animator>();
        dummyObject.AddComponent<DummyAnimator>();
        engine::GameObject& torsoObject = world.CreateGameObject("Torso", &dummyObject.transform());
        // With the dummy at the origin the torso spans x -0.3 to 0.3, y 0.6 to 1.4 and z -0.2 to
        // 0.2. The camera stands at negative z, so the face it sees is the one at z = -0.2.
        torsoObject.transform().SetLocalPosition({0.0f, kTorsoY, 0.0f});
        torsoObject.AddComponent<engine::MeshFilter>()->SetMesh(
            engine::MeshBuilders::Box({0.6f, 0.8f, 0.4f}));
        torsoRenderer = torsoObject.AddComponent<engine::MeshRenderer>();
        torso = torsoObject.AddComponent<InjectorObject>();
        torso->renderers = {torsoRenderer};

        // The references are filled in after AddComponent, and the first frame is stepped only
        // once they are all set.
        laboratory = labObject.AddComponent<Laboratory>();
        laboratory->playerSpot = spot;
        laboratory->ingredientsBox = box;
        laboratory->injector = injector;
        laboratory->dummy = dummy;
        laboratory->ingredientSelector = boxObject.GetComponent<IngredientSelector>();
        world.StepFrames(1);
    }

    Ingredient* AddFlask(engine::GameObject& boxObject, engine::Vec3 local) {
        engine::GameObject& object = world.CreateGameObject("Flask", &boxObject.transform());
        object.transform().SetLocalPosition(local);
        return object.AddComponent<Ingredient>();
    }

    // Steps until `seconds` of game time have passed since the call.
    void RunFor(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Walks the tree afresh on each call, so copies added or removed since the last call are
    // accounted for. The dummy's own object is not in the result.
    std::vector<engine::GameObject*> AllBelowDummy() const {
        std::vector<engine::GameObject*> out;
        Collect(*dummy->gameObject(), out);
        return out;
    }
    // Depth first: a child is listed before its own children.
    static void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            out.push_back(object.Child(i));
            Collect(*object.Child(i), out);
        }
    }
    // Tells whether the dummy's parts are swapped: with the single torso it is 1 while the
    // dent-able copy stands in and 0 once the part is given back.
    int InjectMeshCount() const {
        int count = 0;
        for (engine::GameObject* object : AllBelowDummy()) {
            count += object->name() == "[Inject Mesh]" ? 1 : 0;
        }
        return count;
    }

    // Drops the depth that WorldToScreenPoint returns, leaving a point that compares directly with
    // Injector::screenPosition.
    engine::Vec2 ScreenOf(const engine::Vec3& world) const {
        return engine::Vec2(camera->WorldToScreenPoint(world));
    }
    double Now() const { return world.time().time(); }

    engine::World world{engine::WorldOptions{.seed = 5, .fixedFrameTime = kFrame}};
    engine::KeyValueStore store_ = engine::KeyValueStore::InMemory();
    // The pointers from here on are null until Build() fills them, and they are not deleted here.
    engine::Camera* camera = nullptr;
    Laboratory* laboratory = nullptr;
    PlayerSpot* spot = nullptr;
    IngredientsBox* box = nullptr;
    Ingredient* flask = nullptr;
    Ingredient* otherFlask = nullptr;
    Injector* injector = nullptr;
    Dummy* dummy = nullptr;
    engine::Animator* dummyAnimator = nullptr;
    engine::MeshRenderer* torsoRenderer = nullptr;
    InjectorObject* torso = nullptr;
};

}  // namespace splice::testing
