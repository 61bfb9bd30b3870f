/*
 * Checks who holds the crown during a race, how it is shown and turned, and when it stops changing
 * hands. The fixture adds one straight road and a CrownSystem to the headless race world, and
 * tests place racers on that road before calling level->Run(), which gives the crown its first
 * holder. From then on the leader is compared at intervals of 0.2 s, or at once through
 * CheckLeader. Distances, speeds and the 0.05 s frame are chosen so that the order of the racers
 * is known at each check.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/DataAsset.hpp"
#include "game/runner/CrownSystem.hpp"
#include "game/runner/FinishBehaviour.hpp"
#include "game/runner/PathFinish.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"

using namespace splice;

namespace {

class CrownSystemTest : public test::CourseTestWorld {
protected:
    // The base SetUp comes first because it installs the kit, and a CrownSystem already acts on
    // the kit's crownEnabled switch when it is added.
    void SetUp() override {
        CourseTestWorld::SetUp();
        // The current database is global state, so the earlier one is kept and put back in
        // TearDown; otherwise the pointer would outlive this fixture's assets.
        previous_ = engine::AssetDatabase::Current();
        engine::AssetDatabase::SetCurrent(&assets);
        road1 = &Road("Road", {0, 0, 0}, 12.0f);
        crown = world.CreateGameObject("CrownSystem").AddComponent<CrownSystem>();
        crown->templateCrown = &crownTemplate;
        crown->defaultOffset = {0.0f, 2.0f, 0.0f};
    }
    void TearDown() override {
        engine::AssetDatabase::SetCurrent(previous_);
        CourseTestWorld::TearDown();
    }

    // A racer that stands still (held by an idle behaviour) at `distance`.
    DummyController& StillRacer(const std::string& name, float distance, float lateral,
                                bool player) {
        DummyController& racer = Racer(name, *road1, distance, lateral, player);
        racer.AddBehaviour(idle);
        return racer;
    }

    engine::AssetDatabase assets;
    engine::Template crownTemplate{"Crown", "test", "/templates/0",
                                   nlohmann::json{{"name", "Crown"}}};
    PathSegment* road1 = nullptr;
    CrownSystem* crown = nullptr;

private:
    engine::AssetDatabase* previous_ = nullptr;
};

TEST_F(CrownSystemTest, OnAnExactTieTheCrownChangesHandsAtEveryCheck) {
    // Same distance, different lateral positions: the racers stand side by side and neither is
    // ahead.
    DummyController& player = StillRacer("Player", 4.0f, 0.3f, true);
    DummyController& bot = StillRacer("Bot", 4.0f, 0.7f, false);
    level->Run();
    ASSERT_NE(crown->Crown(), nullptr);
    EXPECT_EQ(crown->CurrentMower(), &player) << "the crown starts on the player";

    world.StepFrames(1);
    EXPECT_TRUE(crown->Crown()->activeSelf()) << "shown once its holder is on a segment";
    EXPECT_EQ(crown->Crown()->transform().parent(), player.transform());

    crown->CheckLeader();
    EXPECT_EQ(crown->CurrentMower(), &bot);
    EXPECT_EQ(crown->Crown()->transform().parent(), bot.transform());
    crown->CheckLeader();
    EXPECT_EQ(crown->CurrentMower(), &player);
    // Four frames of 0.05 s. An odd number of checks must fall in them for the crown to move from
    // the player to the bot; an even number would bring it back.
    RunFor(0.2f);  // the system's own check, every 0.2 s
    EXPECT_EQ(crown->CurrentMower(), &bot);
}

TEST_F(CrownSystemTest, ARacerStandingStillIsACandidateAndKeepsTheCrownWhileItLeads) {
    DummyController& player = Racer("Player", *road1, 0.0f, 0.3f, true);
    // Twice the road speed, so 8 units per second against the player's 4. After 0.4 s the bot is
    // roughly 1.6 units ahead, and the player is still behind after gaining about 0.8 in the next
    // 0.2 s.
    DummyController& bot = Racer("Bot", *road1, 0.0f, 0.7f, false, /*speedFactor=*/2.0f);
    level->Run();
    EXPECT_EQ(crown->CurrentMower(), &player);
    RunFor(0.4f);
    EXPECT_EQ(crown->CurrentMower(), &bot) << "the faster bot leads";

    bot.AddBehaviour(idle);  // it stops, well ahead
    RunFor(0.2f);
    EXPECT_LT(player.Movement()->GetAlongDistance(), bot.Movement()->GetAlongDistance());
    EXPECT_EQ(crown->CurrentMower(), &bot) << "nobody is ahead of a racer that did not move";
    // The margin of half a unit makes the lead clear, and the 0.2 s that follow leave time for the
    // periodic check to notice it.
    ASSERT_TRUE(RunUntil(
        [&] {
            return player.Movement()->GetAlongDistance() >
                   bot.Movement()->GetAlongDistance() + 0.5f;
        },
        5.0f));
    RunFor(0.2f);
    EXPECT_EQ(crown->CurrentMower(), &player) << "the player has overtaken it";
}

TEST_F(CrownSystemTest, AfterTheFirstFinisherTheCrownNoLongerChangesHands) {
    FinishBehaviour place;
    PathFinish* finish = nullptr;
    // Begins at z = 12, exactly where the 12 unit road ends, so racers pass straight on to it.
    PathSegment& end = Road("Finish", {0, 0, 12}, 2.0f, [&](engine::GameObject& object) {
        finish = object.AddComponent<PathFinish>();
        finish->behaviours = {&place, &place};
    });
    Link(*road1, end);
    // Both run at the same speed, so the 2 unit head start makes the player finish first and keep
    // the crown.
    DummyController& player = Racer("Player", *road1, 8.0f, 0.3f, true);
    DummyController& bot = Racer("Bot", *road1, 6.0f, 0.7f, false);
    level->Run();
    ASSERT_TRUE(RunUntil([&] { return finish->FinishOrder().size() == 1; }, 5.0f));
    EXPECT_FALSE(crown->IsPlayCrown());
    ASSERT_TRUE(RunUntil([&] { return finish->FinishOrder().size() == 2; }, 5.0f));
    RunFor(1.0f);  // both stand at the end: with tracking on they would trade it every check
    // Even a direct call must leave the holder alone once tracking is off.
    crown->CheckLeader();
    EXPECT_EQ(crown->CurrentMower(), &player);
    EXPECT_TRUE(crown->Crown()->transform().IsChildOf(*player.transform()));
    EXPECT_TRUE(crown->Crown()->activeSelf());
    EXPECT_NE(crown->CurrentMower(), &bot);
}

TEST_F(CrownSystemTest, TheCrownSpinsTwiceItsRotateSpeedPerFrameTick) {
    StillRacer("Player", 4.0f, 0.5f, true);
    crown->rotateSpeed = 1.5f;
    level->Run();
    // The crown becomes active in the first frame, so the measurement starts after it.
    world.StepFrames(1);
    const glm::quat before = crown->Crown()->transform().localRotation();
    world.StepFrames(10);
    // The rotation gained since the first sample, whatever the crown's starting orientation. With
    // rotateSpeed 1.5, ten frames give 10 * 2 * 1.5 = 30 degrees.
    const glm::quat turn = glm::inverse(before) * crown->Crown()->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 10 * 2 * 1.5f, 1e-2f);
    // The absolute value accepts a turn in either direction about the axis.
    EXPECT_NEAR(std::abs(glm::axis(turn).y), 1.0f, 1e-4f) << "about its vertical axis";
}

TEST_F(CrownSystemTest, WithTheCrownSwitchedOffTheSystemStaysOut) {
    // Must be set before the component is added, since the object is expected to be inactive right
    // afterwards. The fixture's own crown was created with the switch on, so a second system is
    // needed here.
    kit.config.crownEnabled = 0;
    engine::GameObject& other = world.CreateGameObject("Off");
    CrownSystem* off = other.AddComponent<CrownSystem>();
    EXPECT_FALSE(other.activeSelf());
    StillRacer("Player", 4.0f, 0.5f, true);
    level->Run();
    EXPECT_EQ(off->Crown(), nullptr);
}

}  // namespace
