#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/RaceSession.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/Level.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/progression/RoadmapScreen.hpp"
#include "game/progression/RunnerRoadmapScreen.hpp"
#include "game/runner/PathSplit.hpp"

using racetest::RaceFolder;
using racetest::RaceSession;
using namespace splice;

namespace {

void Save(RaceSession& game, const std::string& name) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::string error;
    ASSERT_TRUE(game.session().SaveScreenshot(path, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 20000u) << path;
}

PathSplit* SplitOf(RaceSession& game) {
    auto* race = game.Command<LaunchRunnerCommand>();
    Level* level = race ? race->activeLevel.Get() : nullptr;
    return level ? level->gameObject()->GetComponentInChildren<PathSplit>() : nullptr;
}

}  // namespace

// Pictures of the small roadmap at a split (roadmap_race.png: the tree at the bottom, its root
// marker pulsing, the tap-a-side hint over it) and of the large one in the win sequence after
// the turn is drawn (roadmap_win.png), in the temporary folder. The split's taps must reach the
// input surface through both.
TEST(RoadmapScreenshotTest, TheSmallRoadmapLetsTheForkTapThroughAndTheLargeOneDrawsTheTurn) {
    RaceFolder folder("{" + RaceFolder::Stored("level", racetest::kFirstSplitLevel) + "}");
    RaceSession game(folder, app::AdsMode::Reward, false);
    ASSERT_TRUE(game.started());
    if (game.session().headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    game.Runtime()->LaunchGameRunner();
    ASSERT_TRUE(
        game.RunUntil([&] { return SplitOf(game) && SplitOf(game)->IsWaitingForChoice(); }, 60.0));
    auto* runner = UIScreens::Instance()->GetElement<RunnerRoadmapScreen>();
    ASSERT_TRUE(runner->gameObject()->activeInHierarchy());
    EXPECT_TRUE(runner->IsPulsing());
    game.Run(0.25);
    Save(game, "roadmap_race.png");

    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    for (float x : {0.25f, 0.75f}) {
        engine::Graphic* hit =
            engine::UiSystem::Of(game.world()).Raycast({width * x, height * 0.5f});
        ASSERT_NE(hit, nullptr);
        EXPECT_NE(hit->GetComponent<InputHandler>(), nullptr)
            << "the tap at " << x << " lands on '" << hit->gameObject()->name() << "'";
    }

    SplitOf(game)->Select(RoadDirection::Right);
    auto* win = UIScreens::Instance()->GetElement<RoadmapScreen>();
    ASSERT_TRUE(game.RunUntil([&] { return win->IsOkButtonShown(); }, 90.0));
    game.Run(0.3);
    Save(game, "roadmap_win.png");
}
