/*
 * Replaces the first level with a fight level, launches the runner and watches what follows. A
 * probe registered with the global EventSender counts level runs, while polling lambdas sample the
 * runner screen and its counter as simulated time passes. The outcome is judged after two phases:
 * loading until the loading screen is gone, then a further wait in which nothing may start.
 */
#include <gtest/gtest.h>

#include "app/RaceSession.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/GameRunnerScreen.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/LevelsContainer.hpp"

using racetest::RaceFolder;
using racetest::RaceSession;
using namespace splice;

namespace {

// Listens through the ILevelRun interface and counts the calls, so a run that starts and ends
// between two polls is still noticed.
struct RunProbe : ILevelRun {
    int runs = 0;
    void OnRunLevel(Level& /*level*/) override { ++runs; }
};

// The runner launch only loads a fight level: no runner screen, no 3-2-1-GO and no
// Level.Run of its own (the level's fighting stage counts in and runs it).
TEST(FightLaunchTest, AFightLevelIsLoadedWithoutTheRaceScreenItsCountdownOrARun) {
    RaceFolder folder;
    RaceSession game(folder);
    ASSERT_TRUE(game.started());
    auto* levels = game.world().FindObjectOfType<LevelSystem>(true);
    ASSERT_NE(levels, nullptr);
    auto* fight = engine::AssetDatabase::Current()->Find<LevelData>("FightLevel01");
    ASSERT_NE(fight, nullptr);
    // The fresh player's level 1 is this fight.
    auto* container = const_cast<LevelsContainer*>(levels->LevelsContainer());
    ASSERT_TRUE(container && !container->levels.empty());
    // Must happen before LaunchGameRunner, which picks the level to load from this container.
    container->levels[0] = fight;

    RunProbe probe;
    EventSender::Global().Register(&probe);
    game.Runtime()->LaunchGameRunner();
    auto* runnerScreen = UIScreens::Instance()->GetElement<GameRunnerScreen>();
    auto* loading = UIScreens::Instance()->GetElement<LoadingScreen>();
    ASSERT_TRUE(runnerScreen && loading);
    auto* command = game.Command<LaunchRunnerCommand>();
    // Both flags are sticky: once a poll has seen the screen or the counter text, later polls
    // cannot clear them, so a brief appearance still fails the test.
    bool runnerShown = false;
    bool counted = false;
    const bool loaded = game.RunUntil(
        [&] {
            runnerShown = runnerShown || runnerScreen->gameObject()->activeInHierarchy();
            counted = counted || runnerScreen->CounterTMP()->text == "GO!" ||
                      runnerScreen->CounterTMP()->text == "2";
            return command->activeLevel && !loading->gameObject()->activeInHierarchy();
        },
        10.0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(command->activeLevel->LevelType(), LevelType::Fight);
    EXPECT_EQ(game.LaboratoryCommand(), nullptr) << "the laboratory phase is over";
    // The predicate returns false on purpose, so this samples for the full 2.5 seconds instead of
    // stopping early. Its result is ignored for the same reason.
    game.RunUntil(
        [&] {
            runnerShown = runnerShown || runnerScreen->gameObject()->activeInHierarchy();
            counted = counted || runnerScreen->CounterTMP()->text == "GO!";
            return false;
        },
        2.5);
    // The probe lives on this stack frame and the sender is global, so it is taken out before the
    // test ends.
    EventSender::Global().Unregister(&probe);
    EXPECT_FALSE(runnerShown);
    EXPECT_FALSE(counted);
    EXPECT_NE(UIScreens::Instance()->CurrentScreen(), TypeScreen::RUNNER_SCREEN);
    EXPECT_EQ(probe.runs, 0) << "the fight runs its level itself, after its own count";
    EXPECT_TRUE(command->initialized) << "launched: the level is the fight's now";
}

}  // namespace
