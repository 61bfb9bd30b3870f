/*
 * Renders the runner's obstacles on a stretch of lane and saves two pictures, before and after the
 * brick wall is broken. The scene is built by hand: light and camera first, then plain boxes for
 * the ground, then obstacles instantiated from the game's templates. The wall's component is kept
 * from the first picture on, so that the same wall can be destroyed for the second. The checks
 * cover little more than the saving of each picture; the look is left to a person.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/MeshShape.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/runner/WallStopper.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// The obstacles on a stretch of grey lane, drawn offscreen for looking at:
// /tmp/obstacles_course.png (intact) and /tmp/obstacles_broken.png (the wall just broken).
class ObstaclesScreenshotTest : public test::ContentGlTest {
protected:
    ObstaclesScreenshotTest() : ContentGlTest(1.0f / 60.0f) {}
    void TearDown() override {
        // The world goes first, because its mesh filters hold plain pointers to the meshes that
        // are freed on the next line.
        world.reset();
        meshes.clear();
        ContentGlTest::TearDown();
    }

    // Owns the slab meshes for as long as the world uses them. Holding them by pointer keeps their
    // addresses unchanged when the vector grows.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;

    engine::GameObject& Place(const char* name, const glm::vec3& position, float yaw = 0.0f) {
        const engine::Template* source = assets.FindTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        engine::GameObject* root = assets.Instantiate(*source, *world);
        EXPECT_NE(root, nullptr) << name;
        root->transform().SetPositionAndRotation(position,
                                                 engine::Quaternions::Euler(0.0f, yaw, 0.0f));
        return *root;
    }
    void Slab(const char* name, const glm::vec3& position, const glm::vec3& size,
              const glm::vec4& color) {
        engine::GameObject& slab = world->CreateGameObject(name);
        slab.transform().SetPosition(position);
        engine::MeshShape shape;
        shape.kind = "box";
        shape.size = size;
        shape.color = color;
        meshes.push_back(shape.Build());
        slab.AddComponent<engine::MeshFilter>()->SetMesh(meshes.back().get());
        slab.AddComponent<engine::MeshRenderer>();
    }
};

TEST_F(ObstaclesScreenshotTest, SavesPicturesOfTheObstaclesOnALane) {
    // Without a usable GL setup the test ends here and draws nothing.
    if (!Ready()) {
        return;
    }
    engine::GameObject& look = world->CreateGameObject("Look");
    auto* settings = look.AddComponent<engine::RenderSettings>();
    settings->ambientLight = glm::vec4(0.45f, 0.48f, 0.55f, 1.0f);
    engine::GameObject& sun = world->CreateGameObject("Sun");
    sun.transform().SetRotation(engine::Quaternions::Euler(45.0f, -30.0f, 0.0f));
    sun.AddComponent<engine::Light>()->intensity = 0.9f;
    engine::GameObject& eye = world->CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    auto* camera = eye.AddComponent<engine::Camera>();
    camera->fieldOfView = 55.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = glm::vec4(0.75f, 0.9f, 1.0f, 1.0f);
    eye.transform().SetPositionAndRotation({0.0f, 4.0f, -4.5f},
                                           engine::Quaternions::Euler(22.0f, 0.0f, 0.0f));

    // The box is 0.2 thick and centred at -0.1, so its top lies at height 0, where the obstacles
    // are placed.
    Slab("Lane", {0, -0.1f, 8}, {4.5f, 0.2f, 30}, {0.55f, 0.58f, 0.64f, 1});
    // Five high and centred at 2.5, the block stands on the lane; its front face is at 16.3 - 0.3
    // = 16.0, where the climb bricks go.
    Slab("Climb", {0, 2.5f, 16.3f}, {4.5f, 5.0f, 0.6f}, {0.93f, 0.86f, 0.74f, 1});
    Place("Mine", {-1.2f, 0, 1.5f});
    Place("RoadElement", {1.0f, 0, 3.0f});
    Place("Stone", {-0.6f, 0, 5.0f});
    auto* wall = Place("BrickWall", {0, 0, 9.0f}).GetComponent<WallStopper>();
    Place("ClimbBricks", {0, 0, 16.0f});
    world->StepFrames(10);
    ASSERT_NO_FATAL_FAILURE(SavePicture("/tmp/obstacles_course.png", 4000u));

    // Checked only now, so the picture of the intact course is saved even if the wall lacks its
    // component.
    ASSERT_NE(wall, nullptr);
    // Damage equal to the full health breaks the wall in one hit; the given point lies 0.8 in
    // front of the wall's position.
    wall->TakeDamage(wall->MaxHealth(), {0.3f, 0.6f, 8.2f});
    // These frames let the break play out for a while before the picture is taken.
    world->StepFrames(20);
    ASSERT_NO_FATAL_FAILURE(SavePicture("/tmp/obstacles_broken.png", 4000u));
}

}  // namespace
