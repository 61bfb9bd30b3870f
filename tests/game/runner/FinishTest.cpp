/*
 * Runs short races into both kinds of finish and checks places, the moment the level completes,
 * and the rise of the pedestals. A test lays the road segments, links them and fills the finish
 * with one behaviour per place; then Race adds three racers and starts the level. Arrivals fill
 * FinishOrder, each finisher gets its own copy of a place's behaviour, and the player's arrival
 * completes the level, at once or after the podium scene. The dead-end and single-pedestal tests
 * cover what happens when the road stops early or a lift is repeated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/runner/FinishBehaviour.hpp"
#include "game/runner/FinishPedestals.hpp"
#include "game/runner/PathFinish.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/Pedestal.hpp"
#include "game/runner/TakePedestalBehaviour.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"

using namespace splice;

namespace {

// A pedestal built as the podium content builds one: the anchor rides on the scaled column.
Pedestal& MakePedestal(engine::World& world, engine::Transform& podium, int place, float x) {
    engine::GameObject& object = world.CreateGameObject("Pedestal" + std::to_string(place));
    object.transform().SetParent(&podium, false);
    object.transform().SetLocalPosition({x, 0.0f, 0.0f});
    engine::GameObject& column = world.CreateGameObject("Column");
    column.transform().SetParent(&object.transform(), false);
    engine::GameObject& anchor = world.CreateGameObject("Anchor");
    anchor.transform().SetParent(&column.transform(), false);
    // At local height 1 on the column, the anchor's height over the podium equals the column's y
    // scale: at a scale of 1.4 it sits 1.4 up.
    anchor.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* pedestal = object.AddComponent<Pedestal>();
    pedestal->placeNumber = place;
    pedestal->scaledPart = &column.transform();
    pedestal->runnerAnchor = &anchor.transform();
    pedestal->minScale = 0.2f;
    // Better places rise higher: place 1 reaches 1.6, place 2 reaches 1.4 and place 3 reaches 1.2.
    pedestal->maxScale = 1.0f + 0.2f * static_cast<float>(4 - place);
    return *pedestal;
}

// start (0..4) -> finish segment (4..8) holding the finish; three racers that arrive fast bot,
// player, slow bot.
class FinishTest : public test::CourseTestWorld {
protected:
    void SetUp() override {
        CourseTestWorld::SetUp();
        start = &Road("Start", {0, 0, 0}, 4.0f);
    }

    // Call it once the finish is linked to the start. The level runs last, when the three racers
    // are in place.
    void Race() {
        fast = &Racer("Fast", *start, 0.0f, 0.3f, false, 2.0f);
        player = &Racer("Player", *start, 0.0f, 0.5f, true);
        slow = &Racer("Slow", *start, 0.0f, 0.7f, false, 0.5f);
        level->Run();
    }

    PathSegment* start = nullptr;
    DummyController* fast = nullptr;
    DummyController* player = nullptr;
    DummyController* slow = nullptr;
};

TEST_F(FinishTest, ThePlainFinishGivesPlacesInArrivalOrderAndThePlayersArrivalWins) {
    FinishBehaviour places[3];
    PathFinish* finish = nullptr;
    PathSegment& end = Road("Finish", {0, 0, 4}, 4.0f, [&](engine::GameObject& object) {
        finish = object.AddComponent<PathFinish>();
    });
    Link(*start, end);
    // The finish refers to these local objects, so they have to live until the race is over.
    for (FinishBehaviour& place : places) {
        finish->behaviours.emplace_back(&place);
    }
    Race();

    // Stops with two finishers in, so the completion is checked while the slow bot is still on the
    // road.
    ASSERT_TRUE(RunUntil([&] { return finish->FinishOrder().size() == 2; }, 10.0f));
    EXPECT_EQ(finish->FinishOrder(), (std::vector<DummyController*>{fast, player}));
    EXPECT_EQ(ear->completes, 1) << "the level completes as the player arrives";
    EXPECT_EQ(kit.chunksCompleted, 1) << "and wins";
    auto* second = dynamic_cast<FinishBehaviour*>(player->ActiveBehaviour());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, &places[1]) << "the racer holds its own copy";

    ASSERT_TRUE(RunUntil([&] { return finish->FinishOrder().size() == 3; }, 10.0f))
        << "a bot arriving after the player still takes its place";
    EXPECT_NE(dynamic_cast<FinishBehaviour*>(slow->ActiveBehaviour()), nullptr);
    // The slow bot's arrival must not complete the level a second time, so both counters stay at
    // 1.
    EXPECT_EQ(ear->completes, 1);
    EXPECT_EQ(kit.chunksCompleted, 1);
}

class PedestalFinishTest : public FinishTest {
protected:
    void SetUp() override {
        FinishTest::SetUp();
        engine::GameObject& podiumObject = world.CreateGameObject("Podium");
        podiumObject.transform().SetPosition({0.0f, 0.0f, 12.0f});
        podium = podiumObject.AddComponent<FinishPedestals>();
        // Listed out of place order: the finish looks the place number up.
        for (int place : {3, 1, 2}) {
            // Spreads the pedestals sideways: place 1 at -1.5, place 2 in the middle and place 3
            // at 1.5.
            podium->pedestals.emplace_back(&MakePedestal(world, podiumObject.transform(), place,
                                                         1.5f * static_cast<float>(place - 2)));
        }
        podium->ResetPedestals();
        for (TakePedestalBehaviour& place : places) {
            place.finishAnimation = "Win1";
        }
    }

    // Set config.finalPedestals before calling this, because the podium is already shown or hidden
    // when it returns.
    PathFinishPedestals& MakeFinish() {
        PathFinishPedestals* finish = nullptr;
        PathSegment& end = Road("Finish", {0, 0, 4}, 4.0f, [&](engine::GameObject& object) {
            finish = object.AddComponent<PathFinishPedestals>();
            finish->finishPedestals = podium;
            finish->segmentEndOffset = 0.5f;
            for (TakePedestalBehaviour& place : places) {
                finish->behaviours.emplace_back(&place);
            }
        });
        Link(*start, end);
        return *finish;
    }

    FinishPedestals* podium = nullptr;
    TakePedestalBehaviour places[3];
};

TEST_F(PedestalFinishTest, ThePlayerArrivingSecondTakesPedestalTwoAndWinsFourSecondsLater) {
    // With the podium on, the player's arrival starts the scene and the win waits for it.
    kit.config.finalPedestals = 1;
    PathFinishPedestals& finish = MakeFinish();
    Race();

    ASSERT_TRUE(RunUntil([&] { return finish.FinishOrder().size() == 2; }, 10.0f));
    EXPECT_EQ(finish.FinishOrder()[1], player);
    auto* taken = dynamic_cast<TakePedestalBehaviour*>(player->ActiveBehaviour());
    ASSERT_NE(taken, nullptr);
    // Asked for by place and not by list position. The list runs 3, 1, 2, so its second entry
    // would be pedestal 1.
    Pedestal* second = podium->PedestalOfPlace(2);
    EXPECT_EQ(taken->targetPedestal.Get(), second);
    EXPECT_TRUE(finish.IsFinishing());
    EXPECT_EQ(ear->completes, 0) << "the podium is shown first";

    // Checks on both sides of the four seconds: nothing at 3.9 s, completed at 4.1 s.
    RunFor(3.9f);
    EXPECT_EQ(ear->completes, 0);
    EXPECT_EQ(player->transform()->parent(), second->RunnerAnchor())
        << "the player has run onto its pedestal";
    RunFor(0.2f);
    EXPECT_EQ(ear->completes, 1);
    EXPECT_EQ(kit.chunksCompleted, 1);

    ASSERT_TRUE(RunUntil([&] { return !second->IsRising(); }, 10.0f));
    // Place 2 ends at 1.4. The racer hangs below the stretched column, so its own y scale has to
    // make up for that to remain 1, and its feet end at height 1.4.
    EXPECT_NEAR(second->scaledPart->localScale().y, second->maxScale, 1e-4f);
    EXPECT_NEAR(player->transform()->lossyScale().y, 1.0f, 1e-3f)
        << "the racer keeps its proportions on the risen pedestal";
    EXPECT_NEAR(player->transform()->position().y, second->maxScale, 1e-3f)
        << "and stands on top of it";
    EXPECT_TRUE(RunUntil(
        [&] { return slow->transform()->parent() == podium->PedestalOfPlace(3)->RunnerAnchor(); },
        10.0f))
        << "the last bot still takes pedestal 3";
}

TEST_F(PedestalFinishTest, WithoutThePodiumFinishersStayPutTheLevelWinsAtOnceAndTheFxFollow) {
    kit.config.finalPedestals = 0;
    engine::GameObject& fxObject = world.CreateGameObject("Celebration");
    auto* fx = fxObject.AddComponent<engine::ParticleSystem>();
    // Together with the clearing stop, this makes sure that the effect plays later because the
    // finish started it.
    fx->playOnAwake = false;
    fx->looping = false;
    fx->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    PathFinishPedestals& finish = MakeFinish();
    finish.finishPS.emplace_back(fx);
    EXPECT_FALSE(podium->gameObject()->activeSelf()) << "the podium is hidden";
    Race();

    ASSERT_TRUE(RunUntil([&] { return finish.FinishOrder().size() == 2; }, 10.0f));
    EXPECT_EQ(ear->completes, 1) << "the level completes as the player arrives";
    EXPECT_EQ(kit.chunksCompleted, 1);
    // Taken at the moment of arrival, so that any step towards a pedestal in the next seconds
    // shows as a distance.
    const glm::vec3 stopped = player->transform()->position();
    EXPECT_FALSE(fx->isPlaying());
    // The effect is still off 0.45 s after the win and on at 0.55 s.
    RunFor(0.45f);
    EXPECT_FALSE(fx->isPlaying());
    RunFor(0.1f);
    EXPECT_TRUE(fx->isPlaying()) << "the celebration plays 0.5 s after the win";
    RunFor(2.0f);
    EXPECT_NEAR(glm::length(player->transform()->position() - stopped), 0.0f, 1e-4f)
        << "the player celebrates where it stopped";
    EXPECT_NE(player->transform()->parent(), podium->PedestalOfPlace(2)->RunnerAnchor());
}

TEST_F(FinishTest, ARacerRunningOffADeadEndIsTakenToTheFinishWithOneError) {
    PathFinish* finish = nullptr;
    FinishBehaviour place;
    PathSegment& deadEnd = Road("DeadEnd", {0, 0, 4}, 4.0f);
    // The dead end gets no link of its own. The finish road begins where it stops, but the racer
    // has no connection to follow.
    Link(*start, deadEnd);
    Road("Finish", {0, 0, 8}, 4.0f, [&](engine::GameObject& object) {
        finish = object.AddComponent<PathFinish>();
        finish->behaviours.emplace_back(&place);
    });
    // Starts before the race so that the error raised on the way is captured.
    engine::LogCapture log;
    player = &Racer("Player", *start, 0.0f, 0.5f, true);
    level->Run();

    ASSERT_TRUE(RunUntil([&] { return finish->FinishOrder().size() == 1; }, 10.0f))
        << "the race still ends";
    // Counts the matching errors, since repeating the message frame after frame would also mention
    // the dead end.
    int deadEnds = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Error &&
            entry.message.find("dead end") != std::string::npos) {
            ++deadEnds;
            EXPECT_NE(entry.message.find("'DeadEnd'"), std::string::npos) << entry.message;
        }
    }
    EXPECT_EQ(deadEnds, 1);
    EXPECT_EQ(kit.chunksCompleted, 1);
}

TEST(PedestalTest, ASecondLiftRestartsFromTheCurrentHeightAtTheSameSpeed) {
    // With frames of 0.05 s and 0.4 scale units per second, one frame raises the column by 0.02.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.05f}};
    engine::GameObject& root = world.CreateGameObject("Podium");
    Pedestal& pedestal = MakePedestal(world, root.transform(), 1, 0.0f);
    auto* effect = world.CreateGameObject("Confetti").AddComponent<engine::ParticleSystem>();
    effect->looping = false;
    effect->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
    pedestal.completeEffect = effect;
    // Overrides the 1.6 that the helper gives to place 1, which leaves a rise of 1.6 from the 0.2
    // at the bottom.
    pedestal.maxScale = 1.8f;
    pedestal.Reset();
    EXPECT_FLOAT_EQ(pedestal.scaledPart->localScale().y, 0.2f);

    pedestal.Lift(true);
    // Twenty frames are one second, about 0.4 units, which puts the column near 0.6.
    world.StepFrames(20);
    const float risen = pedestal.scaledPart->localScale().y;
    EXPECT_GT(risen, 0.2f);
    // Lifts again in the middle of the rise; starting over would drop the column back to 0.2.
    pedestal.Lift(true);
    world.StepFrames(1);
    EXPECT_GE(pedestal.scaledPart->localScale().y, risen)
        << "the second rise goes on from where the first one was, not from the bottom";
    // The anchor cancels the column's stretch, so whatever stands on it is not distorted during
    // the rise either.
    EXPECT_NEAR(pedestal.RunnerAnchor()->lossyScale().y, 1.0f, 1e-3f);
    // The rest of the way at 0.4 scale units per second.
    const int frames = static_cast<int>((1.8f - risen) / Pedestal::kLiftSpeed / 0.05f);
    // From about 0.6 the way to 1.8 takes 60 frames, one of which has been stepped. Stopping three
    // short leaves the column still rising, and four more go safely past the end, so rounding by a
    // frame does not matter.
    world.StepFrames(frames - 3);
    EXPECT_TRUE(pedestal.IsRising());
    EXPECT_FALSE(effect->isPlaying());
    world.StepFrames(4);
    EXPECT_FALSE(pedestal.IsRising());
    EXPECT_FLOAT_EQ(pedestal.scaledPart->localScale().y, 1.8f);
    EXPECT_TRUE(effect->isPlaying()) << "the complete effect plays when the rise ends";

    // A reset also works after a finished rise and brings the column back to minScale.
    pedestal.Reset();
    EXPECT_FLOAT_EQ(pedestal.scaledPart->localScale().y, 0.2f);
}

}  // namespace
