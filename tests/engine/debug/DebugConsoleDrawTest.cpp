/*
 * Compares captured GL frames with the debug console closed, open and closed again. The fixture
 * attaches a console view to the world of the GL test base, and the test reads the pixels back
 * after stepping a frame in each state. The console is one shared instance, so it is reset before
 * and after the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "../render/GlTestWindow.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/debug/DebugConsoleView.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

// The console drawn over a real (offscreen) GL frame; skipped where no context can be made.
class DebugConsoleDrawTest : public test::GlWorldTest {
protected:
    void SetUp() override {
        GlWorldTest::SetUp();
        // A skip or fatal failure in the base returns from the base's SetUp alone, so it is
        // checked here before the world is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        DebugConsole::Instance().Reset();
        Camera* camera = world->CreateGameObject("Camera").AddComponent<Camera>();
        (void)camera;
        DebugConsoleViewOptions options;
        options.fonts = {std::filesystem::path(__FILE__).parent_path() /
                         "../../../content/fonts/Comfortaa-Bold.ttf"};
        view = &DebugConsoleView::Attach(*world, options);
    }
    void TearDown() override {
        DebugConsole::Instance().Reset();
        GlWorldTest::TearDown();
    }
    std::vector<std::uint8_t> Capture(int& width, int& height) {
        std::vector<std::uint8_t> rgba;
        std::string error;
        // EXPECT and not ASSERT, as a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(renderer->CaptureFrame(rgba, width, height, error)) << error;
        return rgba;
    }

    DebugConsoleView* view = nullptr;
};

TEST_F(DebugConsoleDrawTest, OpenConsoleDrawsItsPanelOnTopAndLeavesTheGameFrameAsItWas) {
    DebugConsole& console = DebugConsole::Instance();
    console.Append({LogLevel::Error, "a red line"});
    int width = 0;
    int height = 0;
    world->StepFrames(1);
    const auto closed = Capture(width, height);
    EXPECT_EQ(view->framesBuilt(), 0);

    console.Show();
    world->StepFrames(1);
    // The comparison needs a drawn panel, so the test stops here without one.
    ASSERT_TRUE(view->drawing());
    const auto open = Capture(width, height);
    const Vec4 panel = view->panelRect();
    int changedInPanel = 0;
    int changedBelow = 0;
    int panelPixels = 0;
    for (int y = 0; y < height; ++y) {  // rows from the top
        // The panel's rectangle counts y upward while the rows count down. With a height of 960
        // and panel.y at 480, rows 0 to 479 are in the panel and row 480 is below it.
        const bool inPanel = static_cast<float>(height - 1 - y) >= panel.y;
        for (int x = 0; x < width; ++x) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            // The bytes are promoted to int, so the differences can be negative. The sum over red,
            // green and blue must pass 24: 8 off in each channel is still unchanged, one more
            // counts.
            const bool changed = std::abs(open[i] - closed[i]) +
                                     std::abs(open[i + 1] - closed[i + 1]) +
                                     std::abs(open[i + 2] - closed[i + 2]) >
                                 24;
            (inPanel ? changedInPanel : changedBelow) += changed ? 1 : 0;
            panelPixels += inPanel ? 1 : 0;
        }
    }
    EXPECT_GT(changedInPanel, panelPixels / 2);  // the dark panel over the sky
    EXPECT_EQ(changedBelow, 0);

    // Closed again, the frame is exactly what it was: the game's GL state survived the panel.
    console.Hide();
    world->StepFrames(1);
    // Here the bytes must match exactly, alpha included, with no tolerance.
    EXPECT_EQ(Capture(width, height), closed);
}

}  // namespace
