#include <gtest/gtest.h>

#include <vector>

#include "app/RaceSession.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/Level.hpp"
#include "game/progression/IngredientProgressWidget.hpp"
#include "game/progression/RoadmapScreen.hpp"
#include "game/runner/PathSplit.hpp"

using racetest::RaceFolder;
using racetest::RaceSession;
using namespace splice;

// A level with a split, played in the whole game: the turn is kept at the choice, the large
// roadmap is the first win widget and the ingredient progress the last, and the turn is stored
// once the win sequence is over.
TEST(RoadmapFlowTest, TheTurnAtTheSplitOpensTheWinSequenceAndIsStoredWhenItEnds) {
    RaceFolder folder("{" + RaceFolder::Stored("level", racetest::kFirstSplitLevel) + "}");
    RaceSession game(folder);
    ASSERT_TRUE(game.started());
    game.Runtime()->LaunchGameRunner();
    PathSplit* split = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto* race = game.Command<LaunchRunnerCommand>();
            Level* level = race ? race->activeLevel.Get() : nullptr;
            split = level ? level->gameObject()->GetComponentInChildren<PathSplit>() : nullptr;
            return split && split->IsWaitingForChoice();
        },
        60.0));
    split->Select(RoadDirection::Left);
    EXPECT_TRUE(PlayerData::Instance().roadDirections.Value().empty());

    auto* win = game.Command<WinCommand>();
    ASSERT_TRUE(game.RunUntil([&] { return win->IsRunning(); }, 90.0));
    ASSERT_GE(win->winScreenWidgets.size(), 2u);
    EXPECT_EQ(win->winScreenWidgets.front().Get(),
              UIScreens::Instance()->GetElement<RoadmapScreen>());
    EXPECT_EQ(win->winScreenWidgets.back().Get(),
              UIScreens::Instance()->GetElement<IngredientProgressWidget>());
    ASSERT_TRUE(game.RunWinToItsEnd(60.0));
    EXPECT_EQ(PlayerData::Instance().roadDirections.Value(),
              std::vector<RoadDirection>{RoadDirection::Left});
    EXPECT_EQ(game.Level(), racetest::kFirstSplitLevel + 1);
}
