/*
 * Builds a small forked course and drives racers through it to pin down how PathSplit turns a tap
 * into a branch. The fixture joins start to enter and leaves enter without a successor, so an
 * empty childSegments means that no turn has been chosen yet. A test runs the level until the
 * split listens, then picks a side by a tap or by Select, and reads the result from childSegments,
 * from the racers' CurrentPath and from the turns that the listener `ear` records. Two tests put
 * an interstitial between tap and choice, and the last removes the listener to see where the turn
 * goes instead.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/runner/PathSplit.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"

using namespace splice;

namespace {

// start (0..4) -> enter (4..8, carries the split) -> left or right branch (8..16, side by side).
class PathSplitTest : public test::CourseTestWorld {
protected:
    void SetUp() override {
        CourseTestWorld::SetUp();
        start = &Road("Start", {0, 0, 0}, 4.0f);
        // The callback hands the split out through the fixture's field, so it has to run inside
        // Road, before split is dereferenced below.
        enter = &Road("Enter", {0, 0, 4}, 4.0f, [this](engine::GameObject& object) {
            split = object.AddComponent<PathSplit>();
        });
        // Both branches start at the same point, so the tests tell them apart by segment pointer
        // and not by a racer's position.
        left = &Road("Left", {0, 0, 8}, 8.0f);
        right = &Road("Right", {0, 0, 8}, 8.0f);
        Link(*start, *enter);
        split->enterPath = enter;
        // The order matters: the tests expect RoadDirection::Left to lead to the first entry and
        // Right to the second.
        split->exitPaths = {left, right};
        split->waitBehaviour = &idle;
    }

    // Raises the static click event directly, with no pointer or interface involved. The y of 300
    // is arbitrary, since DirectionOfTap takes just x and the screen width.
    static void Tap(float x) {
        engine::PointerEventData data;
        data.position = {x, 300.0f};
        InputHandler::OnClickEvent.Invoke(data);
    }

    PathSplit* split = nullptr;
    PathSegment* start = nullptr;
    PathSegment* enter = nullptr;
    PathSegment* left = nullptr;
    PathSegment* right = nullptr;
};

TEST(PathSplitTapTest, TheLeftHalfOfTheScreenGoesLeftAndTheExactMiddleGoesRight) {
    struct Case {
        float x;
        RoadDirection expected;
    };
    for (const Case& c : {Case{0.0f, RoadDirection::Left}, Case{269.9f, RoadDirection::Left},
                          Case{270.0f, RoadDirection::Right}, Case{539.0f, RoadDirection::Right}}) {
        // With a width of 540 the border is 270: 269.9 is still Left, while 270.0 itself already
        // counts as Right.
        EXPECT_EQ(PathSplit::DirectionOfTap(c.x, 540.0f), c.expected) << "x = " << c.x;
    }
}

TEST_F(PathSplitTest, BotsWaitAtTheForkThePlayerChoosesAndEverybodyTakesTheChosenBranch) {
    ScopedPlayerData saved;
    DummyController& player = Racer("Player", *start, 0.0f, 0.8f, true);
    DummyController& bot1 = Racer("Bot1", *start, 0.0f, 0.2f, false);
    DummyController& bot2 = Racer("Bot2", *start, 0.0f, 0.5f, false);
    level->Run();

    // RunUntil stops once the condition holds, so the checks below see the racers as they are when
    // the split is entered. The 5 s limit turns a racer that never arrives into a failure.
    ASSERT_TRUE(RunUntil([&] { return ear->splitEnters == 1; }, 5.0f))
        << "the player reaches the end of the enter segment";
    EXPECT_EQ(player.Movement()->CurrentPath(), nullptr) << "the enter segment has no successor";
    EXPECT_NEAR(player.Movement()->x, 0.0f, 1e-3f) << "the player is centred in the lane";
    for (DummyController* bot : {&bot1, &bot2}) {
        EXPECT_TRUE(bot->HasBehaviour<IdleBehaviour>()) << bot->gameObject()->name();
        EXPECT_EQ(bot->Movement()->CurrentPath(), enter);
        EXPECT_LT(bot->Movement()->GetDistance(), 0.5f) << "bots wait at the enter segment's start";
    }
    EXPECT_TRUE(player.HasBehaviour<IdleBehaviour>());

    const float botZ = bot1.transform()->position().z;
    RunFor(1.0f);
    EXPECT_FALSE(split->IsWaitingForChoice()) << "the tap is listened for only after 1.5 s";
    Tap(100.0f);
    EXPECT_TRUE(enter->childSegments.empty()) << "a tap before the split listens is not a choice";
    EXPECT_NEAR(bot1.transform()->position().z, botZ, 1e-4f) << "waiting bots stand still";
    // Together with the second above this makes 1.55 s, just past the 1.5 s after which the split
    // starts to listen.
    RunFor(0.55f);
    ASSERT_TRUE(split->IsWaitingForChoice());

    Tap(engine::Screen::width() / 2.0f);
    EXPECT_FALSE(split->IsWaitingForChoice());
    ASSERT_EQ(enter->childSegments.size(), 1u);
    EXPECT_EQ(enter->childSegments[0].Get(), right) << "the exact middle of the screen";
    // Because `ear` hears the turn here, PlayerData must stay empty below. The last test covers
    // the opposite case.
    EXPECT_EQ(ear->turns, std::vector<RoadDirection>{RoadDirection::Right});
    for (DummyController* racer : {&player, &bot1, &bot2}) {
        EXPECT_FALSE(racer->HasBehaviour<IdleBehaviour>()) << racer->gameObject()->name();
    }
    EXPECT_TRUE(PlayerData::Instance().roadDirections.Value().empty())
        << "a listener of the choice (the roadmap) keeps the turns";

    // The bots stopped less than 0.5 into the 4 unit enter segment, so they need this time to
    // cover the rest of it before they can be on the branch.
    RunFor(1.5f);
    for (DummyController* racer : {&player, &bot1, &bot2}) {
        EXPECT_EQ(racer->Movement()->CurrentPath(), right) << racer->gameObject()->name();
    }
    // This tap is on the left while the choice was right, so a split that still listened would
    // show up as a second child.
    Tap(100.0f);
    EXPECT_EQ(enter->childSegments.size(), 1u) << "later taps change nothing";
}

TEST_F(PathSplitTest, ABotReachingTheForkAfterTheChoiceRunsStraightIntoTheChosenBranch) {
    Racer("Player", *start, 0.0f, 0.5f, true);
    // A tenth of the speed keeps this bot on the start segment until the choice is made, which is
    // also why the waits below allow 20 s.
    DummyController& late = Racer("Late", *start, 0.0f, 0.5f, false, /*speedFactor=*/0.1f);
    level->Run();
    ASSERT_TRUE(RunUntil([&] { return split->IsWaitingForChoice(); }, 5.0f));
    split->Select(RoadDirection::Left);

    ASSERT_TRUE(RunUntil([&] { return late.Movement()->CurrentPath() == enter; }, 20.0f));
    EXPECT_FALSE(late.HasBehaviour<IdleBehaviour>());
    EXPECT_TRUE(RunUntil([&] { return late.Movement()->CurrentPath() == left; }, 20.0f));
}

TEST_F(PathSplitTest, WithTheSplitInterstitialOnTheChoiceWaitsForTheAdToClose) {
    kit.config.interPathSplit = 1;
    // The kit now reports the ad as shown and keeps the close callback in pendingClose, so the
    // test decides when the ad ends.
    kit.interstitialShown = true;
    Racer("Player", *start, 0.0f, 0.5f, true);
    level->Run();
    ASSERT_TRUE(RunUntil([&] { return split->IsWaitingForChoice(); }, 5.0f));

    Tap(10.0f);
    EXPECT_EQ(kit.interstitials, std::vector<std::string>{"ad_interstitial_path_split"});
    EXPECT_TRUE(enter->childSegments.empty()) << "nothing is chosen while the ad shows";
    EXPECT_FALSE(split->IsWaitingForChoice());
    ASSERT_TRUE(kit.pendingClose);
    // Closing the ad completes the choice with the side tapped before it opened: x = 10 gives the
    // left branch.
    kit.pendingClose();
    ASSERT_EQ(enter->childSegments.size(), 1u);
    EXPECT_EQ(enter->childSegments[0].Get(), left);
}

TEST_F(PathSplitTest, AnInterstitialThatIsNotShownLetsTheChoiceHappenAtOnce) {
    kit.config.interPathSplit = 1;
    kit.interstitialShown = false;
    Racer("Player", *start, 0.0f, 0.5f, true);
    level->Run();
    ASSERT_TRUE(RunUntil([&] { return split->IsWaitingForChoice(); }, 5.0f));
    Tap(500.0f);
    // The ad was still requested once; as it was not shown, the branch is linked without any close
    // callback.
    EXPECT_EQ(kit.interstitials.size(), 1u);
    ASSERT_EQ(enter->childSegments.size(), 1u);
    EXPECT_EQ(enter->childSegments[0].Get(), right);
}

TEST_F(PathSplitTest, WithoutAListenerOfTheChoiceTheTurnIsStoredForThePlayer) {
    ScopedPlayerData saved;
    world.Destroy(*ear->gameObject());
    // A frame passes between the destroy and the run, so the listener is gone before a turn is
    // chosen.
    world.StepFrames(1);
    Racer("Player", *start, 0.0f, 0.5f, true);
    level->Run();
    ASSERT_TRUE(RunUntil([&] { return split->IsWaitingForChoice(); }, 5.0f));
    Tap(5.0f);
    EXPECT_EQ(PlayerData::Instance().roadDirections.Value(),
              std::vector<RoadDirection>{RoadDirection::Left});
}

}  // namespace
