/*
 * Checks that the camera's conversions between world, screen and viewport space agree with each
 * other, and which camera counts as the main one. The projection tests run once per lens,
 * perspective and orthographic, straight and turned, on a 540 by 960 screen. They go from a point
 * to the screen and back, so an error in either direction shows up.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Lens {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
};

class CameraProjectionTest : public ::testing::TestWithParam<Lens> {
protected:
    void SetUp() override {
        // The screen size is global and the pixel positions below depend on it, so each test sets
        // it before projecting.
        Screen::SetSize(540, 960);
        camera = world.CreateGameObject("Camera").AddComponent<Camera>();
        camera->orthographic = GetParam().orthographic;
        camera->transform()->SetPosition(GetParam().position);
        camera->transform()->SetRotation(Quaternions::Euler(GetParam().euler));
    }
    World world;
    Camera* camera = nullptr;
};

TEST_P(CameraProjectionTest, WorldToScreenThenRayHitsThePoint) {
    const glm::vec3 points[] = {{0.5f, 1.0f, 6.0f}, {-1.5f, -0.5f, 9.0f}, {0.0f, 0.0f, 3.0f}};
    for (const glm::vec3& local : points) {
        // This `world` is a point and hides the fixture's World inside the loop.
        const glm::vec3 world = camera->transform()->TransformPoint(local);
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.z, local.z, 1e-3f);  // depth along the camera's forward
        const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        const glm::vec3 toPoint = world - ray.origin;
        // With a unit direction the dot product is the distance along the ray, so GetPoint(along)
        // is the ray's closest point to the target. The two agree only if the ray passes through
        // it, wherever the ray starts.
        const float along = glm::dot(toPoint, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f);
    }
}

TEST_P(CameraProjectionTest, ScreenCentreAtADepthLiesOnTheForwardAxis) {
    const glm::vec3 centre = camera->ScreenToWorldPoint(glm::vec3(270.0f, 480.0f, 4.0f));
    ExpectNear(centre, GetParam().position + camera->transform()->forward() * 4.0f, 1e-3f);
    ExpectNear(camera->ViewportToWorldPoint(glm::vec3(0.5f, 0.5f, 4.0f)), centre, 1e-4f);
}

// The name generator makes a failure show its lens instead of an index, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lenses, CameraProjectionTest,
    ::testing::Values(Lens{"Perspective", false, {0, 0, 0}, {0, 0, 0}},
                      Lens{"PerspectiveTurned", false, {3, 2, -5}, {20, -35, 5}},
                      Lens{"Orthographic", true, {1, 4, -2}, {60, 10, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, ScreenSpaceIsPixelsFromTheBottomLeft) {
    Screen::SetSize(540, 960);
    World world;
    auto* camera = world.CreateGameObject("Camera").AddComponent<Camera>();
    // Up and right of the forward axis land up and right on the screen.
    const glm::vec3 upRight = camera->WorldToScreenPoint(glm::vec3(1.0f, 1.0f, 10.0f));
    EXPECT_GT(upRight.x, 270.0f);
    EXPECT_GT(upRight.y, 480.0f);
    const glm::vec3 corner = camera->ViewportToScreenPoint(glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(corner, glm::vec3(0.0f, 0.0f, 1.0f));
    // The top edge of the view at distance d is at d x tan(fov / 2).
    const glm::vec3 top = camera->ScreenToWorldPoint(glm::vec3(270.0f, 960.0f, 2.0f));
    // Half of a 60 degree vertical view is 30 degrees, so at distance 2 the edge is at 2 x 0.577,
    // about 1.155.
    EXPECT_NEAR(top.y, 2.0f * std::tan(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(camera->aspect(), 540.0f / 960.0f, 1e-6f);
}

TEST(CameraTest, MainPrefersTheTaggedCameraThenTheDeepestRenderedOne) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    auto* low = world.CreateGameObject("Low").AddComponent<Camera>();
    auto* high = world.CreateGameObject("High").AddComponent<Camera>();
    high->depth = 5.0f;
    auto* view = world.CreateGameObject("View").AddComponent<Camera>();
    view->depth = 10.0f;
    view->rendered = false;  // only lends a pose
    // View has the greatest depth, 10, but is not rendered, so High wins with 5.
    EXPECT_EQ(Camera::main(world), high);
    low->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(world), low);
    // The tag counts only while its camera is active, so the choice falls back to depth.
    low->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(world), high);
}

}  // namespace
