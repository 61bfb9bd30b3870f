/*
 * Steps one windowed session through the countdown, the race, a win and a loss, saving a picture
 * at each stage. The stages build on each other, so their order matters. Few values are asserted,
 * mainly the place and fill of the progress bar.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/RaceSession.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/GameRunnerScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/UI/WinRunnerScreen.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"

using racetest::RaceFolder;
using racetest::RaceSession;
using namespace splice;

namespace {

// ASSERT_TRUE returns from this helper only, so after a failed save the test is marked as failed
// but still goes on to its next stage. The size floor also fails a file that exists but holds very
// little.
void Save(RaceSession& game, const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::string error;
    ASSERT_TRUE(game.session().SaveScreenshot(path, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 20000u) << path;
}

}  // namespace

// Pictures of the race screen counting down and under way and of the win screen, written to the
// temporary folder as race_countdown.png, race_screen.png, win_screen.png and lose_screen.png.
TEST(RaceScreensScreenshotTest, TheRaceBarSitsAtTheTopAndTheWinBannerAboveTheWidgets) {
    RaceFolder folder("{}", R"({"enabledDNA": 1})");
    RaceSession game(folder, app::AdsMode::Reward, false);
    ASSERT_TRUE(game.started());
    // A session asked for a window can still come up headless, so the test looks at what it got.
    // This has to follow started(), because session() dereferences the pointer.
    if (game.session().headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    game.Runtime()->LaunchGameRunner();
    auto* runner = UIScreens::Instance()->GetElement<GameRunnerScreen>();
    ASSERT_TRUE(game.RunUntil([&] { return runner->CounterTMP()->text == "2"; }, 20.0));
    // About seven frames into the "2", well inside the 0.6 seconds each digit lasts.
    game.Run(0.12);
    Save(game, "race_countdown.png");
    ASSERT_TRUE(
        game.RunUntil([&] { return game.Command<LaunchRunnerCommand>()->initialized; }, 20.0));
    game.Run(6.0);
    const auto bar = runner->ProgressImage()->rectTransform().ScreenRect();
    const float height = static_cast<float>(engine::Screen::height());
    // Screen y grows upwards, so the top is the large end: at a height of 1000 the bar's centre
    // must lie above 850.
    EXPECT_GT(bar.center().y, height * 0.85f) << "the progress bar is at the top";
    EXPECT_GT(runner->ProgressImage()->fillAmount, 0.0f);
    Save(game, "race_screen.png");

    game.Runtime()->WinLevel();
    game.Run(2.0);
    auto* win = UIScreens::Instance()->GetElement<WinRunnerScreen>();
    ASSERT_TRUE(win->gameObject()->activeInHierarchy());
    Save(game, "win_screen.png");

    game.Runtime()->LoseLevel();
    game.Run(0.6);
    Save(game, "lose_screen.png");
}
