/*
 * Plays a whole draw, flight and injection on the morph viewer's dummy at 30 frames per second,
 * once with each syringe model, and saves three pictures per round. Frame counts rather than
 * events pick the moments, so a change to the injector's stage lengths also changes what the
 * pictures show. Each round ends with MakeWorld(), which gives the next model a scene of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/data/PlayerData.hpp"
#include "game/devtools/MorphViewer.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/PlayerSpot.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The syringe drawing from a flask and injecting the dummy, rendered offscreen into
// /tmp/injector_<moment>.png for looking at. Skips where no GL context can be made.
class InjectorScreenshotTest : public test::ContentGlTest {
protected:
    InjectorScreenshotTest() : ContentGlTest(1.0f / 30.0f) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        // TearDown still runs after this early return, so PlayerData::Shutdown() is then reached
        // without a matching Initialize.
        if (!Ready()) {
            return;
        }
        Orvel::gameConfig() = OrvelGameConfig{};
        PlayerData::Initialize(store);
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed while the player data still exists.
        world.reset();
        PlayerData::Shutdown();
        Orvel::gameConfig() = OrvelGameConfig{};
        ContentGlTest::TearDown();
    }

    void Shoot(const std::string& moment) {
        SavePicture("/tmp/injector_" + moment + ".png", 2000u);
    }

    engine::KeyValueStore store = engine::KeyValueStore::InMemory();
};

TEST_F(InjectorScreenshotTest, SavesTheDrawTheAimAndTheInjection) {
    for (int safety : {1, 0}) {
        // Must be set before the template is instantiated, because the syringe model is chosen by
        // the time Instantiate returns.
        Orvel::gameConfig().safetyInjector = safety;
        MorphViewer* viewer = BuildMorphViewer(*world, assets);
        ASSERT_NE(viewer, nullptr);
        viewer->interval = 1e6f;
        viewer->turnSpeed = 0.0f;

        engine::GameObject& lab = world->CreateGameObject("Laboratory");
        engine::GameObject& spotObject = world->CreateGameObject("Spot", &lab.transform());
        spotObject.transform().SetPosition({0.0f, 0.1f, 0.0f});
        auto* spot = spotObject.AddComponent<PlayerSpot>();
        spot->xLimit = 1.6f;
        spot->yLimit = 3.2f;
        spot->yLowLimit = 0.6f;
        engine::GameObject& box = world->CreateGameObject("Box", &lab.transform());
        box.transform().SetPosition({0.25f, 0.85f, 2.6f});
        engine::GameObject& flask = world->CreateGameObject("Flask", &box.transform());
        engine::GameObject* injectorObject =
            assets.Instantiate(*assets.FindTemplate("Injector"), *world, &lab.transform());
        ASSERT_NE(injectorObject, nullptr);
        auto* injector = injectorObject->GetComponent<Injector>();
        auto* laboratory = lab.AddComponent<Laboratory>();
        laboratory->playerSpot = spot;
        laboratory->ingredientsBox = box.AddComponent<IngredientsBox>();
        laboratory->injector = injector;
        laboratory->dummy = viewer->Dummy();
        // Lets the new components start before the injector is asked to fetch.
        world->StepFrames(2);

        const std::string model = safety ? "safety_" : "default_";
        // The times below count from this call. The default configuration injects automatically,
        // so no drag or release is needed to get past the aim.
        injector->TakeIngredientLiquid(*flask.AddComponent<Ingredient>());
        world->StepFrames(27);  // 0.9 s: drawing
        Shoot(model + "draw");
        world->StepFrames(38);  // 2.17 s: arrived, needle pressing
        Shoot(model + "aim");
        world->StepFrames(12);  // 2.57 s: needle in, barrel emptying
        Shoot(model + "inject");
        world->StepFrames(30);  // 3.57 s: the barrel is empty
        // Arrival is due at about 2.17 s and the barrel is empty 1.05 s later, near 3.22 s, so
        // both flags have been clear for some frames by 3.57 s.
        EXPECT_FALSE(Injector::isActive);
        EXPECT_FALSE(Injector::isBlockTouch);
        // Stops the test if the new world can't be made, so the second round doesn't start without
        // one.
        ASSERT_NO_FATAL_FAILURE(MakeWorld());
    }
}

}  // namespace
