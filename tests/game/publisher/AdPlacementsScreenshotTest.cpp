/*
 * Builds a small road scene with the game's own ad templates and a local kit, lets it run and
 * saves what the camera sees. Two boards come from spawners and need one frame before they can be
 * asked for; the banner is instantiated directly. The surfaces must start hidden and all three ads
 * must be playing before the picture is taken. The world uses the installed kit, so the kit goes
 * in before the scene is built and comes out after the world is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/publisher/ADSPlacement.hpp"
#include "game/publisher/AnimatedTexture.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/PlacementSpawner.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The authored ad placements on a strip of road, seen from where the race camera stands: the
// course billboard and the wall poster (made by spawners, as the courses make them) and the race
// banner where it stands beside the player. Each must start an ad once in view; the picture
// goes to /tmp/ad_placements.png for looking at. Skips where no GL context can be made.
class AdPlacementsScreenshotTest : public test::ContentGlTest {
protected:
    AdPlacementsScreenshotTest() : ContentGlTest(0.02f) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        // When the base fixture is not ready, no scene is built and no kit is installed.
        if (!Ready()) {
            return;
        }
        std::string error;
        kit = CreateLocalKit(LocalKitSettings{}, error);
        ASSERT_TRUE(kit) << error;
        // Install receives a plain pointer while the fixture keeps ownership, so TearDown has to
        // withdraw it before the kit member is destroyed.
        Orvel::Install(kit.get());

        engine::GameObject& sun = world->CreateGameObject("Sun");
        sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<engine::Light>();
        engine::GameObject& eye = world->CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.0f, 3.4f, -3.0f});
        // From z -3 to z 8 the view drops from 3.4 to 1.2, which is 2.2 over 11 units or about 11
        // degrees downwards, so the road and the boards beside it are both in the picture.
        eye.transform().LookAt(glm::vec3(0.0f, 1.2f, 8.0f));
        auto* camera = eye.AddComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.55f, 0.8f, 0.95f, 1.0f};
        Box("Grass", {0.0f, -0.2f, 30.0f}, {40.0f, 0.2f, 80.0f}, {0.52f, 0.81f, 0.43f, 1.0f});
        // As thick as the grass but 0.1 higher, so the two upper faces never coincide and flicker.
        Box("Road", {0.0f, -0.1f, 30.0f}, {4.5f, 0.2f, 80.0f}, {0.85f, 0.78f, 0.64f, 1.0f});
    }
    void TearDown() override {
        // The world goes first, so its placements and ads are destroyed while a kit is still
        // installed.
        world.reset();
        Orvel::Install(nullptr);
        ContentGlTest::TearDown();
    }

    void Box(const std::string& name, glm::vec3 position, glm::vec3 size, glm::vec4 color) {
        engine::GameObject& object = world->CreateGameObject(name);
        object.SetActive(false);  // the mesh is built from the shape when the object wakes
        object.transform().SetPosition(position);
        auto* shape = object.AddComponent<engine::MeshFilter>();
        shape->shape.kind = "box";
        shape->shape.size = size;
        shape->shape.color = color;
        object.AddComponent<engine::MeshRenderer>();
        object.SetActive(true);
    }

    // The object is active as soon as it is created, so the template must be set before the
    // world's next step, when the spawner needs it. An unknown template name is reported here but
    // does not stop the test.
    PlacementSpawner* Spawner(const std::string& templateName, glm::vec3 position, float yaw) {
        engine::GameObject& object = world->CreateGameObject(templateName + "Spot");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0.0f, yaw, 0.0f});
        auto* spawner = object.AddComponent<PlacementSpawner>();
        spawner->placementTemplate = assets.FindTemplate(templateName);
        EXPECT_NE(spawner->placementTemplate.Get(), nullptr) << templateName;
        return spawner;
    }

    std::unique_ptr<LocalOrvelKit> kit;
};

TEST_F(AdPlacementsScreenshotTest, TheAuthoredPlacementsPlayOnceTheCameraSeesThem) {
    // The boards stand on opposite sides of the road and are turned by opposite angles.
    PlacementSpawner* billboard = Spawner("AdBillboard", {4.2f, 0.0f, 22.0f}, 22.0f);
    PlacementSpawner* poster = Spawner("AdWallPoster", {-3.6f, 0.0f, 14.0f}, -22.0f);
    const engine::Template* bannerTemplate = assets.FindTemplate("AdRaceBanner");
    ASSERT_NE(bannerTemplate, nullptr);
    engine::GameObject* banner = assets.Instantiate(*bannerTemplate, *world);
    ASSERT_NE(banner, nullptr);
    // No spawner places the banner, so its pose is set by hand and its ADSPlacement is looked up
    // on the root object further down.
    banner->transform().SetPosition({2.2f, 0.0f, 9.0f});
    banner->transform().SetEulerAngles({0.0f, 15.0f, 0.0f});
    // The spawners make their placements during this frame; before it, Placement() would have
    // nothing to return for the list below.
    world->StepFrames(1);

    std::vector<ADSPlacement*> placements = {billboard->Placement(), poster->Placement(),
                                             banner->GetComponent<ADSPlacement>()};
    for (ADSPlacement* placement : placements) {
        ASSERT_NE(placement, nullptr);
        ASSERT_NE(placement->AnimatedTexture(), nullptr) << placement->gameObject()->name();
        // No ad has started after a single frame, so the surface must still be off. This shows
        // that the later result comes from the ad and not from the authored state.
        EXPECT_FALSE(placement->MeshRenderer()->enabled()) << placement->gameObject()->name();
    }
    // Leaves the ads time to be in view long enough to start, but not so much that one has already
    // finished.
    world->StepFrames(75);
    for (ADSPlacement* placement : placements) {
        EXPECT_TRUE(placement->AnimatedTexture()->IsPlaying()) << placement->gameObject()->name();
        EXPECT_TRUE(placement->IsShowing()) << placement->gameObject()->name();
    }
    // Taken while the ads are playing, since their surfaces would be hidden otherwise. The macro
    // is needed because a fatal failure inside a helper ends only that helper.
    ASSERT_NO_FATAL_FAILURE(SavePicture("/tmp/ad_placements.png", 20000u));
}

}  // namespace
