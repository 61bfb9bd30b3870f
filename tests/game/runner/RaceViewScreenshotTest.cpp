/*
 * Builds a small scene by hand, runs it and checks what the chase camera sees. AddRoad makes
 * inactive road pieces, the test links them into a fork and activates them, and AddRacer then puts
 * racers on the first piece. The members morphs, level and start have to be filled before
 * AddRacer, which dereferences them. After a picture with one stunned bot, both branches are
 * projected through the main camera, and the run goes on until the stun and its stars have gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/Eye.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/flow/Level.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMesh.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/behaviours/StunBehaviour.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// Three racers made from the "Racer" template on a straight road that forks, seen through the
// player's race view (/tmp/race_view.png), with one bot stunned. Skips where no GL context can
// be made.
class RaceViewScreenshotTest : public test::ContentGlTest {
protected:
    RaceViewScreenshotTest() : ContentGlTest(1.0f / 30.0f) {}

    PathSegment& AddRoad(const std::string& name, std::vector<glm::vec3> anchors) {
        engine::GameObject& object = world->CreateGameObject(name);
        // Stays inactive while components are added and filled in; the test switches the roads on
        // once they are linked, so they start up with complete data.
        object.SetActive(false);
        auto* creator = object.AddComponent<engine::PathCreator>();
        creator->SetAnchors(std::move(anchors));
        auto* segment = object.AddComponent<PathSegment>();
        segment->size = {4.5f, 0.0f};
        segment->behaviour = assets.Find<DummyBehaviour>("RoadRun");
        segment->usageProperty = assets.Find<PropertyData>("RoadSpeed");
        auto* mesh = object.AddComponent<PathMesh>();
        mesh->path = creator;
        mesh->middleMesh.kind = "extrusion";
        // Cross-section swept along the path: a slab 4.5 wide, matching size.x, from y -0.3 up to
        // 0.0, with kerbs 0.25 wide and 0.2 high on both edges. The flat part between the kerbs
        // runs from x -2.0 to 2.0.
        mesh->middleMesh.outline = {{-2.25f, -0.3f}, {2.25f, -0.3f}, {2.25f, 0.2f}, {2.0f, 0.2f},
                                    {2.0f, 0.0f},    {-2.0f, 0.0f},  {-2.0f, 0.2f}, {-2.25f, 0.2f}};
        mesh->middleMesh.depth = 1.5f;
        mesh->middleMesh.color = {0.98f, 0.78f, 0.45f, 1.0f};
        roads.push_back(&object);
        return *segment;
    }

    DummyController& AddRacer(float x, bool isPlayer) {
        engine::Template* racerTemplate = assets.FindTemplate("Racer");
        // EXPECT is used because ASSERT macros need a function that returns void.
        EXPECT_NE(racerTemplate, nullptr);
        engine::GameObject* root = assets.Instantiate(*racerTemplate, *world);
        root->transform().SetPosition({x, 0.0f, 1.0f});
        Dummy* body = morphs->CreateDummy(nullptr);
        auto* controller = root->GetComponent<DummyController>();
        controller->Initialize(*level, *start, *body, isPlayer);
        return *controller;
    }

    std::vector<engine::GameObject*> roads;
    MorphSystem* morphs = nullptr;
    Level* level = nullptr;
    PathSegment* start = nullptr;
};

TEST_F(RaceViewScreenshotTest, TheChaseViewShowsTheRacersAndBothSidesOfTheFork) {
    if (!Ready()) {
        return;
    }
    engine::RenderSettings::Of(*world).ambientLight = glm::vec4(0.62f, 0.62f, 0.7f, 1.0f);
    engine::GameObject& sun = world->CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>()->intensity = 0.8f;
    engine::GameObject& eye = world->CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    auto* lens = eye.AddComponent<engine::Camera>();
    lens->clearFlags = engine::CameraClearFlags::SolidColor;
    lens->backgroundColor = {0.55f, 0.82f, 0.96f, 1.0f};
    eye.AddComponent<Eye>();
    engine::GameObject& ground = world->CreateGameObject("Ground");
    // With a thickness of 0.2 around y -0.4 the top of the ground lies at -0.3, level with the
    // underside of the road outline.
    ground.transform().SetPosition({0.0f, -0.4f, 30.0f});
    auto* groundShape = ground.AddComponent<engine::MeshFilter>();
    groundShape->shape.kind = "box";
    groundShape->shape.size = {120.0f, 0.2f, 160.0f};
    groundShape->shape.color = {0.45f, 0.78f, 0.42f, 1.0f};
    ground.AddComponent<engine::MeshRenderer>();
    groundShape->SetMesh(groundShape->shape.Build());

    world->CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
        assets.Find<DatabaseCollection>("GameDatabase");
    morphs = world->CreateGameObject("MorphSystem").AddComponent<MorphSystem>();
    morphs->dummyTemplate = assets.FindTemplate("Dummy");
    level = world->CreateGameObject("Level").AddComponent<Level>();

    start = &AddRoad("Start", {{0, 0, 0}, {0, 0, 18}});
    PathSegment& left = AddRoad("Left", {{0, 0, 0}, {0, 0, 5}, {-5, 0, 12}, {-7, 0, 22}});
    PathSegment& right = AddRoad("Right", {{0, 0, 0}, {0, 0, 5}, {5, 0, 12}, {7, 0, 22}});
    // The links are made while the three roads are still inactive. The branches mirror each other
    // in x, and their anchors, like those of the start, begin at the origin.
    start->childSegments = {&left, &right};
    start->UpdateLinks(nullptr);
    for (engine::GameObject* road : roads) {
        road->SetActive(true);
    }

    DummyController& player = AddRacer(0.0f, true);
    DummyController& leftBot = AddRacer(-1.5f, false);
    AddRacer(1.5f, false);
    world->RunFor(1.5);
    leftBot.AddBehaviour(*assets.Find<StunBehaviour>("ObstacleStun"));
    world->StepFrames(4);

    auto* stun = dynamic_cast<StunBehaviour*>(leftBot.ActiveBehaviour());
    ASSERT_NE(stun, nullptr);
    ASSERT_NE(stun->Effect(), nullptr) << "the stars are up";
    EXPECT_GT(stun->Effect()->transform().position().y, 1.0f) << "above the head";
    EXPECT_GT(player.Movement()->GetDistance(), 0.5f) << "the racers run";
    ASSERT_NO_FATAL_FAILURE(SavePicture("/tmp/race_view.png", 4000u));

    // Both branches of the fork are in view ahead of the player.
    for (PathSegment* branch : {&left, &right}) {
        // A point 60 percent along the branch, where the roads have parted: the straight lines
        // between the anchors add up to about 5 + 8.6 + 10.2 = 23.8, which puts it near the third
        // anchor at x -5 or 5. Depth is tested too, because a point behind the camera can also
        // project into the 0 to 1 range.
        const glm::vec3 screen = lens->WorldToViewportPoint(
            branch->GetPointAtDistance(0.0f, 0.0f, branch->GetModifyLength() * 0.6f));
        EXPECT_TRUE(screen.x > 0.0f && screen.x < 1.0f && screen.y > 0.0f && screen.y < 1.0f &&
                    screen.z > 0.0f)
            << branch->gameObject()->name() << " at " << screen.x << ", " << screen.y;
    }
    // Finding the stars by name first gives the later null check its meaning; a wrong name would
    // pass that one as well.
    ASSERT_NE(world->Find("StunStars"), nullptr);
    world->RunFor(1.0);
    EXPECT_FALSE(leftBot.HasBehaviour<StunBehaviour>());
    EXPECT_EQ(world->Find("StunStars"), nullptr) << "the stars went with the stun";
}

}  // namespace
