/*
 * Plays the whole game headless through races, wins and losses, and checks the level numbers, the
 * analytics log and the screens on show. Each test fills a RaceFolder, starts a RaceSession on it
 * and asserts started() before anything else, since the other session calls need a live world.
 * Game time moves on only while the session steps frames, so a call such as WinLevel can be
 * checked at once and again after some frames. The folder outlives the session, which lets a test
 * stop the game and start it again on what was saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/RaceSession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/GameRunnerScreen.hpp"
#include "game/UI/LoseRunnerScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/UI/WinRunnerScreen.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/flow/WinCommand.hpp"
#include "game/publisher/LocalKitOverlay.hpp"

using racetest::RaceFolder;
using racetest::RaceSession;
using namespace splice;

namespace {

// Equals the fixed step RaceSession sets, so a tolerance of 2 * kFrame means two frames.
constexpr double kFrame = 1.0 / 60.0;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Keeps the number of level-run events and the game time of the latest one. The world pointer must
// be set before the first event, because the handler reads the clock through it.
struct RunProbe : ILevelRun {
    int runs = 0;
    double at = -1.0;
    engine::World* world = nullptr;
    void OnRunLevel(Level& /*level*/) override {
        ++runs;
        at = world->time().time();
    }
};

}  // namespace

TEST(RaceFlowTest, TheCountdownShowsThreeTwoOneAndGoSixTenthsApartAndOnlyThenTheRaceRuns) {
    RaceFolder folder;
    RaceSession game(folder);
    ASSERT_TRUE(game.started());
    RunProbe probe;
    probe.world = &game.world();
    EventSender::Global().Register(&probe);

    game.Runtime()->LaunchGameRunner();
    auto* screen = UIScreens::Instance()->GetElement<GameRunnerScreen>();
    ASSERT_NE(screen, nullptr);
    engine::Text& counter = *screen->CounterTMP();
    engine::Text& go = *screen->GoTMP();

    // A negative time means not seen yet. The guards below keep only the first matching frame, and
    // a stage that never comes stays at -1 and fails the checks after the loop.
    double three = -1, two = -1, one = -1, goText = -1, goShown = -1;
    int runsBeforeGo = 0;
    game.RunUntil(
        [&] {
            const double now = game.world().time().time();
            // The text alone is not enough for the first digit: it counts from the moment its
            // colour is more than 5% opaque.
            if (three < 0 && counter.text == "3" && counter.color.w > 0.05f) {
                three = now;
            }
            if (two < 0 && counter.text == "2") {
                two = now;
            }
            if (one < 0 && counter.text == "1") {
                one = now;
            }
            if (goText < 0 && counter.text == "GO!") {
                goText = now;
            }
            // On the frame that first shows GO! goText is already set, so this keeps the count
            // from the frame before. A run that starts together with GO! is therefore not taken
            // for an early one.
            if (goText < 0) {
                runsBeforeGo = probe.runs;
            }
            if (goShown < 0 && go.color.w > 0.05f) {
                goShown = now;
            }
            // Stepping goes on for half a second after GO! is visible, so a second run in that
            // time would show up in probe.runs.
            return goShown >= 0 && now - goShown > 0.5;
        },
        20.0);
    // The probe is a local variable, so the global sender must let go of it before the test
    // returns.
    EventSender::Global().Unregister(&probe);

    ASSERT_GT(three, 0.0);
    // The first interval gets a frame more than the next two, because its start is taken from the
    // fade and not from the text change.
    EXPECT_NEAR(two - three, 0.6, 2 * kFrame);
    EXPECT_NEAR(one - two, 0.6, kFrame);
    EXPECT_NEAR(goText - one, 0.6, kFrame);
    EXPECT_NEAR(goShown - goText, 0.0, 2 * kFrame);
    EXPECT_EQ(runsBeforeGo, 0) << "the race ran before GO!";
    EXPECT_EQ(probe.runs, 1);
    // Half a frame of tolerance leaves room for rounding only: the run and the text must fall on
    // the same frame.
    EXPECT_NEAR(probe.at, goText, kFrame / 2) << "the race runs as GO! shows";
    EXPECT_TRUE(game.Command<LaunchRunnerCommand>()->initialized);

    // The progress bar follows the player from 0.
    const float early = screen->ProgressImage()->fillAmount;
    game.Run(3.0);
    const float later = screen->ProgressImage()->fillAmount;
    EXPECT_GE(early, 0.0f);
    EXPECT_GT(later, early);
    EXPECT_LT(later, 1.0f);
}

TEST(RaceFlowTest, TheInterstitialBeforeTheWinHoldsTheWidgetsUntilItCloses) {
    for (int shown : {0, 1}) {
        RaceFolder folder("{}", "{\"interBeforeLevelComplited\": " + std::to_string(shown) + "}");
        RaceSession game(folder, app::AdsMode::Screen);
        ASSERT_TRUE(game.started());
        game.Runtime()->WinLevel();
        game.Run(2.0);
        const std::string early = folder.Analytics();
        EXPECT_EQ(early.find("ad_interstitial_level_before_completed") != std::string::npos,
                  shown == 1);
        EXPECT_EQ(early.find("win_ui_0_started") != std::string::npos, shown == 0)
            << "interBeforeLevelComplited " << shown;
        if (shown == 1) {
            // Four seconds after the win the widgets must still be waiting, so only closing the ad
            // can release them.
            game.Run(2.0);
            EXPECT_EQ(folder.Analytics().find("win_ui_0_started"), std::string::npos)
                << "the widgets started under the ad";
            auto* overlay = game.world().FindObjectOfType<LocalKitOverlay>();
            ASSERT_NE(overlay, nullptr);
            ASSERT_TRUE(overlay->closeVisible());
            overlay->closeButton()->onClick.Invoke();
            game.Run(1.5);
            EXPECT_TRUE(game.RunWinToItsEnd(20.0));
            EXPECT_EQ(game.Level(), 2);
            EXPECT_NE(folder.Analytics().find("win_ui_0_started"), std::string::npos);
        }
    }
}

TEST(RaceFlowTest, AWinMovesTheLevelOnExactlyOnceWhenItsWidgetsAreDone) {
    RaceFolder folder;
    RaceSession game(folder);
    ASSERT_TRUE(game.started());
    game.Runtime()->WinLevel();
    // Between the finish and the end of the widgets the mark equals the level, here 1 and 1. The
    // level then becomes 2 and the mark goes back to 0.
    EXPECT_EQ(game.Completed(), 1) << "the finish is stored at once";
    EXPECT_EQ(game.Level(), 1);
    game.Runtime()->WinLevel();  // a second finish report changes nothing
    game.Run(0.2);
    ASSERT_TRUE(game.RunWinToItsEnd(20.0));
    game.Run(3.0);
    EXPECT_EQ(game.Level(), 2);
    EXPECT_EQ(game.Completed(), 0);
    const std::string log = folder.Analytics();
    EXPECT_EQ(Count(log, "\"call\":\"trackLevelCompleted\""), 1u) << log;
    EXPECT_NE(log.find("{\"call\":\"trackLevelCompleted\",\"level\":1"), std::string::npos);
    EXPECT_NE(log.find("{\"call\":\"trackLevelStarted\",\"level\":2"), std::string::npos);
    EXPECT_EQ(Count(log, "win_ui_0_started"), 1u);
}

TEST(RaceFlowTest, AGameKilledDuringTheWinCountsTheFinishedLevelOnceAtTheNextStart) {
    // The folder is declared outside the blocks, so all three sessions share one save. The first
    // leaves level 1 with mark 1, the second start turns that into level 2 with mark 0, and the
    // third finds no mark and stays at 2.
    RaceFolder folder;
    {
        RaceSession game(folder);
        ASSERT_TRUE(game.started());
        game.Runtime()->WinLevel();
        game.Run(0.5);
        EXPECT_EQ(game.Level(), 1);
    }  // killed: the win's widgets never completed
    {
        RaceSession game(folder);
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.Level(), 2);
        EXPECT_EQ(game.Completed(), 0);
    }
    RaceSession again(folder);
    ASSERT_TRUE(again.started());
    EXPECT_EQ(again.Level(), 2) << "advanced twice";
}

TEST(RaceFlowTest, AStartAfterAKillBetweenTheTwoWritesKeepsTheLevelAndDropsTheMark) {
    struct Case {
        int level;
        int completed;
        int expected;
    };
    // Mark equal to the level: the advance is pending. Mark behind: the level already moved.
    for (const Case& c : {Case{3, 3, 4}, Case{4, 3, 4}, Case{5, 0, 5}}) {
        // Both values are in prefs.json before the game starts. With level 4 and mark 3 nothing is
        // added, with 3 and 3 the start moves on to 4, and the mark ends at 0 either way.
        RaceFolder folder("{" + RaceFolder::Stored("level", c.level) + "," +
                          RaceFolder::Stored("levelCompleted", c.completed) + "}");
        RaceSession game(folder);
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.Level(), c.expected) << "level " << c.level << ", mark " << c.completed;
        EXPECT_EQ(game.Completed(), 0);
    }
}

TEST(RaceFlowTest, TheWinScreenShowsTheCurrencyPanelExactlyWhenDnaIsEnabled) {
    for (int enabled : {0, 1}) {
        RaceFolder folder("{}", "{\"enabledDNA\": " + std::to_string(enabled) + "}");
        RaceSession game(folder);
        ASSERT_TRUE(game.started());
        auto* screen = UIScreens::Instance()->GetElement<WinRunnerScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->CurencyPanel(), nullptr);
        screen->Show(true);
        // activeSelf reads the panel's own switch, whatever the state of its parents.
        EXPECT_EQ(screen->CurencyPanel()->gameObject()->activeSelf(), enabled == 1);
        screen->Hide(true);
    }
}

TEST(RaceFlowTest, ALostLevelShowsTheLoseScreenWithTheEndMusicAndRetriesTheSameLevel) {
    // Starting from level 2 tells a retry of the same level apart from a fall back to level 1 or a
    // step to 3.
    RaceFolder folder("{" + RaceFolder::Stored("level", 2) + "}");
    RaceSession game(folder);
    ASSERT_TRUE(game.started());
    game.Runtime()->LoseLevel();
    game.Run(0.5);
    auto* lose = UIScreens::Instance()->GetElement<LoseRunnerScreen>();
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(lose->gameObject()->activeInHierarchy());
    EXPECT_EQ(AudioManager::Instance()->currentAudioState, AudioStates::LevelEnd);
    // No laboratory may be running before the retry button is pressed, otherwise the wait below
    // would succeed without it.
    EXPECT_EQ(game.LaboratoryCommand(), nullptr);
    ASSERT_NE(lose->retryButton.Get(), nullptr);
    lose->retryButton->onClick.Invoke();
    ASSERT_TRUE(game.RunUntil([&] { return game.LaboratoryCommand() != nullptr; }, 5.0));
    game.Run(0.5);
    EXPECT_FALSE(lose->gameObject()->activeInHierarchy());
    EXPECT_EQ(game.Level(), 2);
    EXPECT_NE(folder.Analytics().find("{\"call\":\"trackLevelFailed\",\"level\":2"),
              std::string::npos);
}
