/*
 * Starts real game sessions with the console page option set and steps them frame by frame,
 * checking that the debug console opens, agrees with the main scene's toggle and closes by key or
 * by tap. The fixture owns the session and its data folder; a test calls Start first and then
 * PlayToMainScene, which needs a running session. The console is reached through one shared
 * instance, while its view and the input belong to the session's world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/GameSession.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/debug/DebugConsoleView.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/devtools/GameDebug.hpp"

using splice::app::GameSession;
using splice::app::Options;

namespace {

class ConsoleInGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep runs side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("splice-console-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        // The session goes before its data folder, so nothing still running uses the files being
        // deleted.
        session_.reset();
        // With an error code, a failed cleanup does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    GameSession* Start(bool headless, const std::string& page) {
        Options options;
        options.headless = headless;
        options.fixedDt = 1.0f / 60.0f;
        options.dataDir = folder_.string();
        options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
        options.consolePage = page;
        int code = 0;
        // The fixture keeps ownership; callers get a borrowed pointer that is valid until
        // TearDown, or null if no session was made.
        session_ = GameSession::Start(options, nullptr, code);
        EXPECT_EQ(code, splice::app::kExitDone);
        return session_.get();
    }
    // Frames until the main scene's console toggle is there.
    splice::GameDebug* PlayToMainScene() {
        // At the fixed step of 1/60 s, 600 frames give the game 10 seconds of its own time to
        // reach the main scene.
        for (int i = 0; i < 600; ++i) {
            if (auto* debug = session_->world().FindObjectOfType<splice::GameDebug>()) {
                return debug;
            }
            session_->Frame();
        }
        return nullptr;
    }

    std::filesystem::path folder_;
    std::unique_ptr<GameSession> session_;
};

TEST_F(ConsoleInGameTest, ConsoleOptionOpensTheLogAndTheMainScenesToggleSeesIt) {
    ASSERT_TRUE(Start(true, "Log"));
    splice::GameDebug* debug = PlayToMainScene();
    ASSERT_NE(debug, nullptr) << "no GameDebug in the main scene";
    // The toggle was only just found, so it gets a frame to run before isShow is compared with the
    // console.
    session_->Frame();
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    EXPECT_TRUE(console.visible());
    // The log is the console's base view and not a page, so no current page means the log is
    // showing.
    EXPECT_EQ(console.currentPage(), nullptr);
    EXPECT_TRUE(debug->isShow);
    EXPECT_TRUE(console.logAttached());
    EXPECT_EQ(console.shareFolder(), folder_);
    // Headless, nothing is drawn: the console has no view and takes no input.
    EXPECT_EQ(engine::DebugConsoleView::Of(session_->world()), nullptr);

    // The key is only queued here; the next Frame() handles it, and both the console and the
    // toggle must have followed by then.
    engine::InputSystem::Of(session_->world()).QueueKey({'c', true, false, 0});
    session_->Frame();
    EXPECT_FALSE(console.visible());
    EXPECT_FALSE(debug->isShow);
}

TEST_F(ConsoleInGameTest, ScriptedTapPressesTheDrawnConsolesClose) {
    GameSession* session = Start(false, "Log");
    ASSERT_TRUE(session);
    // A window was asked for, but the session can still come up headless, and then there is no
    // view to tap.
    if (session->headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    ASSERT_NE(PlayToMainScene(), nullptr);
    session->Frame();
    auto* view = engine::DebugConsoleView::Of(session->world());
    ASSERT_NE(view, nullptr);
    engine::Vec2 close;
    // FindWidget fills in the button's position, which is then the point to tap.
    ASSERT_TRUE(view->FindWidget("Close", close));
    EXPECT_TRUE(view->drawing());
    engine::InputSystem::Of(session->world()).Tap(close);
    // A few frames let the tap play out before its effect is checked.
    for (int i = 0; i < 3; ++i) {
        session->Frame();
    }
    EXPECT_FALSE(engine::DebugConsole::Instance().visible());
}

}  // namespace
