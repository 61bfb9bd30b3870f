#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/game/progression/RoadmapTestRig.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace splice;
using roadmaptest::RoadmapRig;

namespace {

constexpr RoadDirection L = RoadDirection::Left;
constexpr RoadDirection R = RoadDirection::Right;

class RoadmapSystemTest : public test::ContentSuite {};

TEST_F(RoadmapSystemTest,
       TheFirstSplitDrawsAnEmptyTreeShowsTheHintAtOnceAndSavesItsFlagOnTheChoice) {
    RoadmapRig rig;
    EXPECT_EQ(rig.system->epicIngredientDatas.size(), 4u) << "taken from the database";
    rig.system->OnLevelSplitRoadEnter(*rig.split, *rig.level);
    EXPECT_TRUE(rig.runnerScreen->gameObject()->activeInHierarchy());
    EXPECT_TRUE(rig.hint->IsShowing()) << "the first time, at once";
    Roadmap& small = *rig.runnerScreen->Roadmap();
    ASSERT_EQ(small.StrokeCount(), 3);
    float fill = 1.0f;
    RoadmapRig::BranchColor(small, 0, 0, true, &fill);
    EXPECT_EQ(fill, 0.0f);
    rig.Run(0.6);
    EXPECT_TRUE(rig.runnerScreen->IsPulsing());
    RoadmapElement& root = *small.roadStrokes[0]->strokeElements[0];
    EXPECT_EQ(root.botFillCircleImage->color, rig.runnerScreen->currentPositionColor);
    // The player taps the screen's halves through the small roadmap and the hint.
    const engine::Vec2 onRoot = root.botCircle->ScreenRect().center();
    EXPECT_EQ(rig.ui.ui.Raycast(onRoot), nullptr);
    EXPECT_EQ(rig.ui.ui.Raycast({135.0f, 480.0f}), nullptr);
    root.botEmptyCircleImage->raycastTarget = true;  // a graphic taking taps there would block
    EXPECT_EQ(rig.ui.ui.Raycast(onRoot), nullptr) << "the screen's group lets taps through";

    rig.system->OnLevelSelectRoad(*rig.level, R);
    EXPECT_EQ(rig.system->currentRoadDirection, R);
    EXPECT_TRUE(rig.player.data().tutorials.Value().tapScreenSideRoadmapShowed);
    EXPECT_TRUE(rig.Stored().empty()) << "the turn is stored only once the level is won";
    rig.Run(0.5);
    EXPECT_FALSE(rig.runnerScreen->gameObject()->activeInHierarchy());
    EXPECT_FALSE(rig.hint->IsShowing());
    EXPECT_FALSE(rig.runnerScreen->IsPulsing());
}

TEST_F(RoadmapSystemTest, APlayerWhoSawTheHintGetsItAgainOnlyAfterTheRepeatDelay) {
    RoadmapRig rig;
    rig.player.data().tutorials.Modify(
        [](auto& flags) { flags.tapScreenSideRoadmapShowed = true; });
    rig.system->OnLevelSplitRoadEnter(*rig.split, *rig.level);
    rig.Run(2.5);
    EXPECT_FALSE(rig.hint->IsShowing());
    rig.Run(0.7);
    EXPECT_TRUE(rig.hint->IsShowing());
    rig.system->OnLevelSelectRoad(*rig.level, L);
    rig.Run(0.5);
    EXPECT_FALSE(rig.hint->IsShowing());

    // A choice before the delay stops the repeat.
    rig.system->OnLevelSplitRoadEnter(*rig.split, *rig.level);
    rig.Run(1.0);
    rig.system->OnLevelSelectRoad(*rig.level, L);
    rig.Run(4.0);
    EXPECT_FALSE(rig.hint->IsShowing());
}

TEST_F(RoadmapSystemTest, TheWinRoadmapComesFirstDrawsTheTurnOpensOkAndStoresTheTurnOnce) {
    RoadmapRig rig;
    rig.TakeTurn(L);
    rig.win->OnRunWinCommand.Invoke();
    ASSERT_EQ(rig.win->winScreenWidgets.size(), 1u);
    EXPECT_EQ(rig.win->winScreenWidgets.front().Get(), rig.winScreen);
    rig.winScreen->Show(false);
    rig.Run(0.9);  // the fade in and the 0.5 s before the turn is walked
    EXPECT_FALSE(rig.winScreen->IsOkButtonShown()) << "OK waits for the turn to be drawn";
    rig.Run(0.6);
    EXPECT_TRUE(rig.winScreen->IsOkButtonShown());
    Roadmap& large = *rig.winScreen->Roadmap();
    float fill = 0.0f;
    EXPECT_EQ(RoadmapRig::BranchColor(large, 0, 0, true, &fill),
              rig.system->colorOfUpgradeProgress);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_TRUE(rig.Stored().empty());
    rig.Run(2.0);
    EXPECT_FALSE(rig.winScreen->IsEvaluating()) << "hidden after roadmapShowDuration";
    rig.win->OnExitWinCommand.Invoke();
    rig.win->OnExitWinCommand.Invoke();
    EXPECT_EQ(rig.Stored(), std::vector<RoadDirection>{L});
    EXPECT_EQ(rig.system->currentRoadDirection, RoadDirection::None);
    EXPECT_TRUE(rig.granted.empty());
}

TEST_F(RoadmapSystemTest,
       TheStoredTurnsAreRedrawnOldWalksInTheOldColourTheWalkUnderWayInTheCurrent) {
    RoadmapRig rig;
    rig.StoreTurns({R, R, R, L, R});
    rig.system->InitializeRoad();
    Roadmap& large = *rig.winScreen->Roadmap();
    const RoadmapSystem& system = *rig.system;
    EXPECT_EQ(RoadmapRig::BranchColor(large, 2, 2, false), system.colorOfOldRoad);
    EXPECT_EQ(RoadmapRig::BranchColor(large, 0, 0, true), system.colorOfCurrentRoad);
    EXPECT_EQ(RoadmapRig::BranchColor(large, 1, 0, false), system.colorOfCurrentRoad);
    EXPECT_EQ(RoadmapRig::BranchColor(large, 1, 1, false), system.colorOfOldRoad);
    EXPECT_EQ(large.currentStrokeId, 2);
    EXPECT_EQ(large.targetWayIndex, 1);

    // Twelve turns use up the group: the tree starts empty again.
    rig.StoreTurns(std::vector<RoadDirection>(12, L));
    rig.system->InitializeRoad();
    float fill = 1.0f;
    RoadmapRig::BranchColor(large, 0, 0, true, &fill);
    EXPECT_EQ(fill, 0.0f);
}

// The third turn of a walk completes it on the win roadmap: the gene reached is granted with
// priority 1 and the turn stored at once; the ingredient's index counts the groups of twelve
// turns before it, and beyond the list nothing is granted (the turn is still stored).
TEST_F(RoadmapSystemTest, TheTurnThatCompletesAWalkGrantsTheGeneOfItsGroupAndIsStoredAtOnce) {
    struct Case {
        size_t storedLefts;  // turns stored before, all Left
        RoadDirection turn;
        std::vector<std::string> granted;
    };
    const std::vector<Case> cases = {
        {2, L, {"Rocket"}},  {2, R, {"Dragon"}}, {5, R, {"Dragon"}},
        {11, L, {"Rocket"}}, {14, L, {}},  // group 1 starts at index 4: beyond the four epics
        {0, R, {}},                        // the first turn completes nothing
    };
    for (const Case& c : cases) {
        RoadmapRig rig;
        rig.StoreTurns(std::vector<RoadDirection>(c.storedLefts, L));
        rig.TakeTurn(c.turn);
        rig.win->OnRunWinCommand.Invoke();
        rig.winScreen->Show(false);
        rig.Run(0.85);
        EXPECT_EQ(rig.granted, c.granted) << c.storedLefts << " stored";
        if (!c.granted.empty()) {
            EXPECT_EQ(rig.priorities, std::vector<int>{1});
            EXPECT_EQ(rig.Stored().size(), c.storedLefts + 1) << "stored with the grant";
        }
        rig.Run(3.0);
        rig.win->OnExitWinCommand.Invoke();
        EXPECT_EQ(rig.Stored().size(), c.storedLefts + 1);
        EXPECT_EQ(rig.Stored().back(), c.turn);
    }
}

// Twelve turns move the granting group on even while the tree still shows the first group
// (it shows the first group with an ingredient not owned).
TEST_F(RoadmapSystemTest,
       AfterTwelveTurnsTheNextGroupIsGrantedWhileTheTreeShowsTheFirstIncomplete) {
    RoadmapRig rig;
    auto* assets = engine::AssetDatabase::Current();
    for (const char* name : {"Frog", "Cheetah", "Shark", "Bird"}) {
        rig.system->epicIngredientDatas.emplace_back(assets->Find<IngredientData>(name));
    }
    rig.StoreTurns(std::vector<RoadDirection>(14, L));
    rig.TakeTurn(R);
    rig.Win();
    EXPECT_EQ(rig.granted, std::vector<std::string>{"Cheetah"});
    const auto shown = rig.system->ShownGeneGroup();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].epicIcon.Get(), assets->Find<IngredientData>("Rocket")->sprite.Get());

    for (const char* name : {"Rocket", "Dragon", "Robot", "Rhino"}) {
        rig.Own(name);
    }
    EXPECT_EQ(rig.system->ShownGeneGroup()[0].epicIcon.Get(),
              assets->Find<IngredientData>("Frog")->sprite.Get());
    EXPECT_TRUE(rig.system->ShownGeneGroup()[0].isCompleted == false);
}

TEST_F(RoadmapSystemTest, ALevelWithoutASplitOrALostLevelShowsNoRoadmapAndStoresNothing) {
    RoadmapRig rig;
    rig.Win();
    EXPECT_TRUE(rig.Stored().empty());
    EXPECT_FALSE(rig.winScreen->gameObject()->activeInHierarchy());

    // A turn taken in a level that is lost, then the next level loads and is won without one.
    rig.TakeTurn(R);
    rig.system->OnLevelBeginLoad(*rig.level);
    rig.win->OnRunWinCommand.Invoke();
    EXPECT_TRUE(rig.win->winScreenWidgets.empty());
    rig.win->OnExitWinCommand.Invoke();
    EXPECT_TRUE(rig.Stored().empty());
}

TEST_F(RoadmapSystemTest, AWinRoadmapShownTwiceWalksItsTurnOnceAndGrantsOnce) {
    RoadmapRig rig;
    rig.StoreTurns({L, L});
    rig.TakeTurn(L);
    rig.win->OnRunWinCommand.Invoke();
    rig.winScreen->Show(true);
    rig.Run(0.7);
    rig.winScreen->Show(true);
    rig.Run(0.7);
    rig.win->OnExitWinCommand.Invoke();
    EXPECT_EQ(rig.granted, std::vector<std::string>{"Rocket"});
    EXPECT_EQ(rig.Stored().size(), 3u);
}

// What the store may hold that a turn cannot be: kept readable, the valid turns drawn and
// counted, one warning.
TEST_F(RoadmapSystemTest, StoredTurnsThatAreNeitherLeftNorRightAreLeftOutWithOneWarning) {
    engine::KeyValueStore store = engine::KeyValueStore::InMemory();
    store.SetString("roadDirections", R"({"m_Version":"1.0","m_Value":[1,2,7,"Left",1,null,0]})");
    engine::LogCapture log;
    RoadmapRig rig(&store);
    EXPECT_EQ(rig.Stored(), (std::vector<RoadDirection>{R, R, L}));
    rig.system->InitializeRoad();
    rig.system->InitializeRunnerRoad();
    EXPECT_EQ(rig.winScreen->Roadmap()->currentStrokeId, 0) << "three turns: one walk done";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // A None that reaches the record in memory is skipped the same way, warned about once.
    rig.player.data().roadDirections.Modify(
        [](auto& turns) { turns.push_back(RoadDirection::None); });
    rig.system->InitializeRoad();
    rig.system->InitializeRoad();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    rig.TakeTurn(L);
    rig.Win();
    EXPECT_EQ(rig.Stored(), (std::vector<RoadDirection>{R, R, L, L}));
    EXPECT_EQ(
        store.GetString("roadDirections", "").find("\"m_Value\":[1,1,0,0]") != std::string::npos,
        true);
}

}  // namespace
