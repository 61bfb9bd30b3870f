/*
 * Drives a GameRun step by step over a real session and compares its frame count with the world's
 * clock and the window's present counter. A step may cover several game frames, stand still while
 * the window is in the background, or stop partway at the frame limit; Finish then gives the exit
 * code. The two windowed tests are skipped when the session comes up headless.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>
#include <unistd.h>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/GameRun.hpp"
#include "app/GameSession.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

using splice::app::GameRun;
using splice::app::GameSession;
using splice::app::Options;

namespace {

// Keeps the player data of each test in a folder of its own, removed before and after the test.
class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("splice-run-" + std::to_string(::getpid()) + "-" + test->name());
        // The folder is only cleared here, not created, so whatever is found in it later was
        // written by the run.
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Sets no fixed step and no frame limit; a test that depends on either sets it itself before
    // starting the session.
    Options MakeOptions(bool headless) const {
        Options options;
        options.headless = headless;
        options.dataDir = (folder_ / "data").string();
        options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
        return options;
    }

    std::unique_ptr<GameSession> Start(const Options& options) {
        int code = 0;
        auto session = GameSession::Start(options, nullptr, code);
        EXPECT_EQ(code, splice::app::kExitDone);
        return session;
    }

    std::filesystem::path folder_;
};

TEST_F(GameRunTest, EachShownFrameRunsTheAskedGameFramesOnTheFixedClockAndPresentsOnce) {
    Options options = MakeOptions(false);
    options.stepsPerFrame = 4;  // no --fixed-dt: several frames at once fix the clock at 1/60
    auto session = Start(options);
    ASSERT_TRUE(session);
    if (session->headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    GameRun run(*session, options);
    engine::Window& window = *session->window();
    const std::uint64_t presented = window.presentCount();
    // Start-up may already have moved the clock, so the times below are measured from this point.
    const double startTime = session->world().time().unscaledTime();
    for (int shown = 1; shown <= 3; ++shown) {
        ASSERT_TRUE(run.Step());
        EXPECT_EQ(run.frames(), shown * 4);
        EXPECT_EQ(window.presentCount(), presented + shown);
        // The clock follows the game frames and not the presents: after the second step there are
        // 8 frames, or 8 / 60 = 0.133 seconds, but only two presents.
        EXPECT_NEAR(session->world().time().unscaledTime() - startTime, shown * 4 / 60.0, 1e-4);
    }
    // The last game frame of each step was drawn, and drawing is on again between steps.
    EXPECT_GT(session->renderer().stats().drawCalls, 0);
    EXPECT_TRUE(session->renderer().drawing());
    EXPECT_EQ(run.Finish(), splice::app::kExitDone);
}

TEST_F(GameRunTest, InTheBackgroundTheGameStandsStillMutedAndWritesNothingThenGoesOn) {
    Options options = MakeOptions(false);
    // The fixed step makes the thirty warm-up frames the same length on a fast and on a slow
    // machine.
    options.fixedDt = 1.0f / 60.0f;
    auto session = Start(options);
    ASSERT_TRUE(session);
    if (session->headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    GameRun run(*session, options);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(run.Step());
    }
    const auto prefs = folder_ / "data" / "prefs.json";
    // A missing file is recorded as the smallest possible time. If the file then first appears
    // while the game is in the background, its real time differs from that and the check below
    // fails.
    const auto written = std::filesystem::exists(prefs) ? std::filesystem::last_write_time(prefs)
                                                        : std::filesystem::file_time_type::min();
    const auto frame = session->world().time().frameCount();
    // Puts a window event into SDL's queue as the platform would. SDL copies the event, so the
    // local variable may go away; the run reacts when its next step reads the queue.
    const auto push = [](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    for (int i = 0; i < 3; ++i) {
        // Step still returns true here: standing still in the background is not the end of the
        // run.
        ASSERT_TRUE(run.Step());
    }
    EXPECT_TRUE(session->pausedInBackground());
    EXPECT_EQ(session->world().time().frameCount(), frame);
    // A machine without audio output has no device to pause, so this part is checked only where
    // one exists.
    if (engine::AudioSystem::Of(session->world()).hasDevice()) {
        EXPECT_TRUE(engine::AudioSystem::Of(session->world()).devicePaused());
    }
    if (std::filesystem::exists(prefs)) {
        EXPECT_EQ(std::filesystem::last_write_time(prefs), written);
    }
    push(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(run.Step());
    EXPECT_FALSE(session->pausedInBackground());
    // Exactly one frame further: the time spent in the background is not made up for after the
    // return.
    EXPECT_EQ(session->world().time().frameCount(), frame + 1);
    EXPECT_FALSE(engine::AudioSystem::Of(session->world()).devicePaused());
    EXPECT_EQ(run.Finish(), splice::app::kExitDone);
}

// With a limit of 10 and 4 frames a step, the first two steps bring the count to 4 and 8. The
// third runs only the 2 that are left and returns false.
TEST_F(GameRunTest, TheFrameLimitEndsARunInTheMiddleOfAStep) {
    Options options = MakeOptions(true);
    options.frames = 10;
    options.stepsPerFrame = 4;
    auto session = Start(options);
    ASSERT_TRUE(session);
    GameRun run(*session, options);
    // The world's own counter is compared by difference, since starting the session may already
    // have run frames.
    const auto startFrame = session->world().time().frameCount();
    EXPECT_TRUE(run.Step());
    EXPECT_TRUE(run.Step());
    EXPECT_FALSE(run.Step());
    EXPECT_EQ(run.frames(), 10);
    EXPECT_EQ(session->world().time().frameCount() - startFrame, 10);
    EXPECT_FALSE(run.Step());  // over: nothing more runs
    EXPECT_EQ(session->world().time().frameCount() - startFrame, 10);
    EXPECT_EQ(run.Finish(), splice::app::kExitDone);
}

}  // namespace
