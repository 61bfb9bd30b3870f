/*
 * Draws two linked, curved road segments and checks in the captured pixels that no ground shows
 * through along them. The roads are created inactive, linked, and only then activated, so their
 * meshes are built with the second segment already in its final place. The camera clears to a
 * ground colour, and points sampled along both segments are projected to pixels and compared with
 * it. A picture is saved as well, so that a failure can be looked at.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "game/runner/PathMesh.hpp"
#include "game/runner/PathSegment.hpp"
#include "tests/engine/render/GlTestWindow.hpp"

using namespace splice;

namespace {

// Two curved road segments, the second linked onto the end of the first, drawn offscreen from
// above at a slant into /tmp/path_bent_road.png. Skips where no GL context can be made.
class PathMeshScreenshotTest : public engine::test::GlWorldTest {
protected:
    PathSegment& AddRoad(const std::string& name, std::vector<glm::vec3> anchors) {
        engine::GameObject& object = world->CreateGameObject(name);
        // While the object is inactive, adding components builds nothing, which leaves time to set
        // the anchors, the tile and the link.
        object.SetActive(false);
        auto* creator = object.AddComponent<engine::PathCreator>();
        creator->SetAnchors(std::move(anchors));
        auto* segment = object.AddComponent<PathSegment>();
        // The same width as the outline below, which runs from -2.25 to 2.25.
        segment->size = {4.5f, 0.0f};
        auto* mesh = object.AddComponent<PathMesh>();
        mesh->path = creator;
        // A road cross-section with low kerbs, extruded into a tile 1.5 long.
        mesh->middleMesh.kind = "extrusion";
        mesh->middleMesh.outline = {{-2.25f, -0.3f}, {2.25f, -0.3f}, {2.25f, 0.2f}, {2.0f, 0.2f},
                                    {2.0f, 0.0f},    {-2.0f, 0.0f},  {-2.0f, 0.2f}, {-2.25f, 0.2f}};
        mesh->middleMesh.depth = 1.5f;
        mesh->middleMesh.color = {0.45f, 0.5f, 0.6f, 1.0f};
        segments.push_back(&object);
        return *segment;
    }
    // The road objects in the order they were made; the world owns them.
    std::vector<engine::GameObject*> segments;
};

TEST_F(PathMeshScreenshotTest, TwoBentSegmentsMakeOneRoadWithoutGaps) {
    PathSegment& first = AddRoad("First", {{0, 0, 0}, {0, 0, 8}, {5, 0, 16}, {12, 0, 20}});
    PathSegment& second = AddRoad("Second", {{0, 0, 0}, {0, 0, 7}, {-5, 0, 13}});
    first.childSegments = {&second};
    // Moves the second road to the end of the first, though its own anchors start at the origin.
    first.UpdateLinks(nullptr);
    // Linked first, then built where they stand.
    for (engine::GameObject* object : segments) {
        object->SetActive(true);
    }

    engine::GameObject& sun = world->CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    engine::GameObject& eye = world->CreateGameObject("Camera");
    eye.transform().SetPosition({6.0f, 30.0f, -14.0f});
    eye.transform().LookAt(glm::vec3(8.0f, 0.0f, 16.0f));
    auto* camera = eye.AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Kept in a constant because the pixel check below compares against the very colour the camera
    // clears to.
    const glm::vec4 ground{0.35f, 0.62f, 0.32f, 1.0f};
    camera->backgroundColor = ground;
    world->StepFrames(2);

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
    ASSERT_TRUE(renderer->SaveScreenshot("/tmp/path_bent_road.png", error)) << error;

    // Every point of both centre lines, the joint included, shows road rather than ground.
    const auto groundAt = [&](int x, int yFromTop) {
        // Four bytes per pixel, rows stored one after another from the top of the picture.
        const size_t i = (static_cast<size_t>(yFromTop) * width + x) * 4;
        // The three channel differences are added up, and a sum under 40 counts as ground. The
        // ground is 89, 158, 81 in bytes and the road's unlit colour 114, 127, 153, a distance of
        // 25 + 31 + 72 = 128, which leaves room for shading.
        const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        return std::abs(r - static_cast<int>(ground.x * 255)) +
                   std::abs(g - static_cast<int>(ground.y * 255)) +
                   std::abs(b - static_cast<int>(ground.z * 255)) <
               40;
    };
    int checked = 0;
    for (PathSegment* segment : {&first, &second}) {
        const float length = segment->GetModifyLength();
        for (float d = 0.0f; d <= length; d += 0.25f) {
            // The centre and a point to each side, all on the flat part of the road, which reaches
            // 2.0 before the kerbs begin.
            for (float x : {-1.5f, 0.0f, 1.5f}) {
                const glm::vec3 screen =
                    camera->WorldToScreenPoint(segment->GetPointAtDistance(x, 0.0f, d));
                const int px = static_cast<int>(screen.x);
                // Screen points count upwards from the bottom while the picture starts at the top
                // row, so y = 0 becomes row height - 1.
                const int py = height - 1 - static_cast<int>(screen.y);
                // A point outside the picture would index past the pixel data, so the test stops
                // here instead of reading it.
                ASSERT_TRUE(px >= 0 && px < width && py >= 0 && py < height) << d;
                EXPECT_FALSE(groundAt(px, py))
                    << segment->gameObject()->name() << " at " << d << ", lane " << x;
                ++checked;
            }
        }
    }
    // Guards against passing with hardly any samples, for example if a segment reported a length
    // near zero. Three samples every 0.25 means more than 300 need over 25 units of road.
    EXPECT_GT(checked, 300);
}

}  // namespace
