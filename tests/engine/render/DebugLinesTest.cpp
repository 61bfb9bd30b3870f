/*
 * Checks lines drawn through Gizmos, first as recorded data and then as pixels. A draw call stores
 * a line in its world's GizmoLines with the matrix and colour set at that moment; the main camera
 * draws the stored lines, and the next frame starts by clearing them. Gizmos' matrix and colour
 * are static and shared by all callers, so the helpers here put them back after use. The pixel
 * test needs a GL context and renders through the window and renderer of GlWorldTest.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "GlTestWindow.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Gizmos.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"

using namespace engine;

namespace {

// Draws one line every frame while enabled.
class LineDrawer : public Component {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    glm::vec4 color{1.0f};
    void Update() override {
        Gizmos::color = color;
        Gizmos::DrawLine(from, to);
        // White is put back because the colour is shared: the next caller that sets none would
        // otherwise draw in this one.
        Gizmos::color = glm::vec4(1.0f);
    }
};

// Resets the shared matrix and colour in its destructor, so later tests start clean even when a
// failed ASSERT returns early.
class GizmoStateGuard {
public:
    ~GizmoStateGuard() {
        Gizmos::matrix = glm::mat4(1.0f);
        Gizmos::color = glm::vec4(1.0f);
    }
};

}  // namespace

TEST(DebugLinesTest, LinesTakeTheMatrixAndColourOfTheirCallAndLastOneFrame) {
    GizmoStateGuard guard;
    World world;
    EXPECT_EQ(GizmoLines::Find(world), nullptr);  // nothing drawn, nothing made

    Gizmos::matrix = glm::translate(glm::mat4(1.0f), glm::vec3(10.0f, 0.0f, 0.0f));
    Gizmos::color = glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
    Gizmos::DrawLine(glm::vec3(0.0f), glm::vec3(0.0f, 2.0f, 0.0f));
    Gizmos::matrix = glm::mat4(1.0f);
    Gizmos::color = glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
    Gizmos::DrawRay(glm::vec3(1.0f), glm::vec3(0.0f, 0.0f, 3.0f));

    const GizmoLines* lines = GizmoLines::Find(world);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->lines().size(), 2u);
    // The translation by 10 in x was applied when the line was drawn: (0, 2, 0) was stored as (10,
    // 2, 0), and resetting the matrix afterwards did not move it.
    EXPECT_EQ(lines->lines()[0].from, glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(lines->lines()[0].to, glm::vec3(10.0f, 2.0f, 0.0f));
    EXPECT_EQ(lines->lines()[0].color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    // DrawRay takes a direction, not an end point: (1, 1, 1) plus (0, 0, 3) ends at (1, 1, 4).
    EXPECT_EQ(lines->lines()[1].to, glm::vec3(1.0f, 1.0f, 4.0f));
    EXPECT_EQ(lines->lines()[1].color, glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));

    // Drawn in a frame's ticks, the lines are there after it and gone as the next begins.
    auto* drawer = world.CreateGameObject("Drawer").AddComponent<LineDrawer>();
    world.StepFrames(1);
    // One line, not three: the two drawn before the step were cleared as the frame began.
    EXPECT_EQ(lines->lines().size(), 1u);
    drawer->gameObject()->SetActive(false);
    world.StepFrames(1);
    EXPECT_TRUE(lines->empty());
}

TEST(DebugLinesTest, AFullFrameDropsTheRestWithOneWarningAndTheNextFrameStartsEmpty) {
    World world;
    LogCapture log;
    // Five lines more than fit. Each is counted as dropped, but only the first may log, or a busy
    // frame would flood the log.
    for (size_t i = 0; i < GizmoLines::kMaxLines + 5; ++i) {
        Gizmos::DrawLine(glm::vec3(0.0f), glm::vec3(1.0f));
    }
    GizmoLines& lines = GizmoLines::Of(world);
    EXPECT_EQ(lines.lines().size(), GizmoLines::kMaxLines);
    EXPECT_EQ(lines.dropped(), 5u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    world.StepFrames(1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.dropped(), 0u);
}

namespace {

int Red(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    // Pixels are stored row by row with four bytes each, red first. With width 100, pixel (3, 2)
    // starts at (2 x 100 + 3) x 4 = 812. Nothing is checked here, so callers must pass a position
    // inside the image.
    return rgba[(static_cast<size_t>(y) * width + x) * 4];
}

// The brightest red in a small square around (x, y): a one-pixel line may fall either side
// of the exact centre row.
int RedNear(const std::vector<std::uint8_t>& rgba, int width, int height, int x, int y) {
    int best = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            // Clamping keeps the square inside the image at its borders: for x = 0 the columns
            // read are 0, 0, 0, 1 and 2.
            const int px = std::clamp(x + dx, 0, width - 1);
            const int py = std::clamp(y + dy, 0, height - 1);
            best = std::max(best, Red(rgba, width, px, py));
        }
    }
    return best;
}

class DebugLinesGlTest : public test::GlWorldTest {
protected:
    Camera& AddCamera() {
        GameObject& object = world->CreateGameObject("Camera");
        object.SetTag("MainCamera");
        // Looking from z = -10 towards the origin, a larger z is farther away.
        object.transform().SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        object.transform().LookAt(glm::vec3(0.0f));
        auto* camera = object.AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        // On a black background any red in the picture has to come from a line.
        camera->backgroundColor = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        return *camera;
    }
    std::vector<std::uint8_t> Capture(int& width, int& height) {
        std::vector<std::uint8_t> rgba;
        std::string error;
        // ASSERT cannot be used in a function that returns a value, so a failed capture does not
        // end the test here; the caller checks the width before reading pixels.
        EXPECT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
        return rgba;
    }
};

}  // namespace

TEST_F(DebugLinesGlTest, TheMainCameraDrawsTheFramesLinesDepthTestedAndNothingOnceTheyStop) {
    AddCamera();
    // A red line across the middle of the view, and a second one hidden behind a wall.
    auto* across = world->CreateGameObject("Across").AddComponent<LineDrawer>();
    across->from = glm::vec3(-20.0f, 0.0f, 0.0f);
    across->to = glm::vec3(20.0f, 0.0f, 0.0f);
    across->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);

    GameObject& wall = world->CreateGameObject("Wall");
    wall.transform().SetPosition(glm::vec3(0.0f, 3.0f, -2.0f));
    // The wall covers heights 2 to 4, which leaves the line at height 0 in view. The hidden line
    // is at height 3, 12 units from the camera, so its line of sight crosses the wall's depth, 8
    // units away, at height 3 x 8 / 12 = 2. That is the wall's lower edge, so moving either one
    // can uncover the line.
    wall.AddComponent<MeshFilter>()->SetMesh(MeshBuilders::Box(glm::vec3(40.0f, 2.0f, 0.5f)));
    auto* wallRenderer = wall.AddComponent<MeshRenderer>();
    auto material = std::make_unique<Material>("Wall", "unlit");
    material->SetColor("_Color", glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    wallRenderer->SetSharedMaterial(std::move(material));
    auto* behind = world->CreateGameObject("Behind").AddComponent<LineDrawer>();
    behind->from = glm::vec3(-20.0f, 3.0f, 2.0f);
    behind->to = glm::vec3(20.0f, 3.0f, 2.0f);
    behind->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);

    world->StepFrames(1);
    int width = 0, height = 0;
    auto rgba = Capture(width, height);
    ASSERT_GT(width, 0);
    EXPECT_GT(RedNear(rgba, width, height, width / 2, height / 2), 200);
    EXPECT_GT(renderer->stats().drawCalls, 1);

    // Where the hidden line would run, the wall is what shows.
    const glm::vec3 screen = Camera::main(*world)->WorldToScreenPoint(glm::vec3(0.0f, 3.0f, 2.0f));
    // Screen y counts up from the bottom while the captured rows count down from the top, so it is
    // flipped: with height 960, y = 700 is row 259.
    const int wallY = height - 1 - static_cast<int>(screen.y);
    ASSERT_GE(wallY, 0);
    EXPECT_LT(RedNear(rgba, width, height, width / 2, wallY), 40);

    across->gameObject()->SetActive(false);
    behind->gameObject()->SetActive(false);
    // The step is needed to clear the old lines; without it the capture would still show them.
    world->StepFrames(1);
    rgba = Capture(width, height);
    EXPECT_LT(RedNear(rgba, width, height, width / 2, height / 2), 40);
}
