/*
 * Starts a race in a window, then steps the debug console through the log and four command pages.
 * For each one it checks that the view draws, that the menu entry can be found and that a
 * screenshot is saved. One console serves the whole loop, so a round first returns to the log
 * before it opens its own page.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/RaceSession.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/debug/DebugConsoleView.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"

using racetest::RaceFolder;
using racetest::RaceSession;
using namespace splice;

// Pictures of the debug console over a running race, on the log and on each command's page,
// written to the temporary folder as console_race_<page>.png.
TEST(ConsoleScreenshotTest, TheConsoleShowsEachOfItsPagesOverARace) {
    RaceFolder folder;
    RaceSession game(folder, app::AdsMode::Reward, false);
    ASSERT_TRUE(game.started());
    if (game.session().headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    game.Runtime()->LaunchGameRunner();
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Command<LaunchRunnerCommand>()->initialized; }, 20.0));
    // Three more seconds after the runner is initialized put the race under way behind the
    // console.
    game.Run(3.0);
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    auto* view = engine::DebugConsoleView::Of(game.session().world());
    ASSERT_NE(view, nullptr);
    for (const char* page : {"Log", "Config", "Morphs", "Controlls", "Localization"}) {
        SCOPED_TRACE(page);
        console.Show();
        // Popping until no page is left returns to the log, so pages from earlier rounds do not
        // pile up.
        while (console.currentPage()) {
            console.PopPage();
        }
        // The log is what remains without a page, so there is no command to execute for it.
        if (std::string(page) != "Log") {
            ASSERT_TRUE(console.Execute(page));
            ASSERT_NE(console.currentPage(), nullptr);
            EXPECT_EQ(console.currentPage()->category(), page);
        }
        // The view needs frames to draw the new page before its widgets are looked up and the
        // picture is taken.
        game.Run(0.05);
        EXPECT_TRUE(view->drawing());
        engine::Vec2 at;
        EXPECT_TRUE(view->FindWidget(page, at));  // its menu entry
        const auto path =
            std::filesystem::temp_directory_path() / ("console_race_" + std::string(page) + ".png");
        std::string error;
        ASSERT_TRUE(game.session().SaveScreenshot(path.string(), error)) << error;
        // PNG packs a plain picture very small, so the floor of 20000 bytes asks for one with real
        // detail.
        EXPECT_GT(std::filesystem::file_size(path), 20000u);
    }
    // The console instance outlives this session, so it is closed for whatever runs next in the
    // process.
    console.Hide();
}
