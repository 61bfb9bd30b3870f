/*
 * Follows a brick wall from its locked state through damage to its collapse and removal, then lets
 * racers do the punching. The first tests call TakeDamage directly, while the later fixtures build
 * on one another: one adds punching racers, the next adds a level, a path segment and a listener
 * for game messages. Racers are placed half a unit in front of the wall and start punching as
 * frames run. The punching tests are skipped where the behaviour stack is not available.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/RoadStopper.hpp"
#include "game/runner/WallBrick.hpp"
#include "game/runner/WallStopper.hpp"
#include "tests/game/runner/ObstacleFixture.hpp"

using namespace splice;
using namespace splice::obstacletest;

namespace {

class WallStopperTest : public ObstacleFixture {
protected:
    // The default spot at z = 10 is what the other positions here rely on: blows land at z = 9 and
    // racers stand at z = 9.5.
    WallStopper& Wall(const glm::vec3& position = {0, 0, 10}) {
        auto* wall = Spawn("BrickWall", position).GetComponent<WallStopper>();
        EXPECT_NE(wall, nullptr);
        return *wall;
    }
};

TEST_F(WallStopperTest, TheWallTemplateIsALaneWideWallOfLockedBricksWithATriggerInFront) {
    WallStopper& wall = Wall();
    Frames(2);
    EXPECT_FLOAT_EQ(wall.CurrentHealth(), wall.MaxHealth());
    EXPECT_GE(wall.WallBricks().size(), 25u);
    for (const auto& brick : wall.WallBricks()) {
        ASSERT_TRUE(brick);
        EXPECT_TRUE(brick->rigidbody->isKinematic());
        EXPECT_FALSE(brick->IsReleased());
    }
    auto* volume = wall.GetComponent<engine::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger);
    EXPECT_NEAR(volume->size.x, 4.5f, 1e-4f);
    EXPECT_LT(volume->center.z + volume->size.z * 0.5f, -0.19f);  // in front of the bricks
    ASSERT_NE(wall.GetComponent<RoadStopper>(), nullptr);
    EXPECT_EQ(wall.GetComponent<RoadStopper>()->RoadSegmentType(), RoadSegmentType::BrickWall);
    // Locked bricks stay where they are.
    const glm::vec3 before = wall.WallBricks().front()->transform()->position();
    Frames(30);
    EXPECT_NEAR(glm::distance(wall.WallBricks().front()->transform()->position(), before), 0.0f,
                1e-4f);
}

TEST_F(WallStopperTest, TheBlowThatTakesTheLastHealthKillsTheWallAndLaterBlowsDoNothing) {
    WallStopper& wall = Wall();
    Frames(1);
    // Runs 99 blows of 1 damage, not 100. The wall is left with 1 health, which puts its full
    // health at 100 and makes the next blow the deciding one.
    for (int blow = 1; blow < 100; ++blow) {
        wall.TakeDamage(1.0f, {0, 0.5f, 9});
    }
    EXPECT_FALSE(wall.IsKilled());
    EXPECT_FLOAT_EQ(wall.CurrentHealth(), 1.0f);
    wall.TakeDamage(1.0f, {0, 0.5f, 9});
    EXPECT_TRUE(wall.IsKilled());
    // More damage than is left, on a wall already dead: health has to stay at 0 rather than drop
    // to -5.
    wall.TakeDamage(5.0f, {0, 0.5f, 9});
    EXPECT_FLOAT_EQ(wall.CurrentHealth(), 0.0f);
}

TEST_F(WallStopperTest, AKilledWallLetsGoOfItsBricksAndIsGoneTwoSecondsLater) {
    WallStopper& wall = Wall();
    // A reference that turns false once the wall is destroyed; the plain reference must not be
    // used after that.
    engine::Ref<WallStopper> alive(&wall);
    Frames(1);
    std::vector<glm::vec3> before;
    for (const auto& brick : wall.WallBricks()) {
        before.push_back(brick->transform()->position());
    }
    wall.TakeDamage(1000.0f, {0, 0.5f, 9});
    // No frame has run since the blow, so the trigger must be switched off and the bricks released
    // within TakeDamage itself.
    EXPECT_FALSE(wall.GetComponent<engine::BoxCollider>()->enabled());
    for (const auto& brick : wall.WallBricks()) {
        EXPECT_TRUE(brick->IsReleased());
        EXPECT_FALSE(brick->rigidbody->isKinematic());
    }
    World().RunFor(0.5);
    size_t pushedAway = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const WallBrick& brick = *wall.WallBricks()[i];
        const glm::vec3 now = brick.transform()->position();
        // The blow came from z = 9, in front of the wall, so a brick counts as pushed when it has
        // moved more than 0.3 towards higher z.
        pushedAway += now.z > before[i].z + 0.3f ? 1 : 0;
        EXPECT_LT(now.y, before[i].y + 3.0f);  // it falls back, not up for ever
        EXPECT_LE(glm::length(brick.rigidbody->angularVelocity()),
                  brick.maxAngularVelocity + 1e-3f);
    }
    EXPECT_EQ(pushedAway, before.size());  // away from the punch, along the course
    // Together with the 0.5 seconds above this makes 1.9 seconds, just short of the removal. The
    // 0.2 below brings it to 2.1, just past it.
    World().RunFor(1.4);
    EXPECT_TRUE(alive);
    World().RunFor(0.2);
    EXPECT_FALSE(alive);
}

// The behaviour stack decides who punches; these need the racers' controller.
class WallPunchingTest : public WallStopperTest {
protected:
    // The skip returns from this function only, so a derived SetUp has to check for it before
    // going on.
    void SetUp() override {
        WallStopperTest::SetUp();
        if (!StackWorks()) {
            GTEST_SKIP() << "the racer's behaviour stack is not in this build";
        }
    }
    // The frame ticks in which the wall lost health, until it broke.
    int TicksToBreak(int racers) {
        WallStopper& wall = Wall();
        std::vector<engine::GameObject*> objects{wall.gameObject()};
        for (int i = 0; i < racers; ++i) {
            objects.push_back(
                Racer("Racer" + std::to_string(i), {-1.0f + i, 0, 9.5f}).gameObject());
        }
        int ticks = 0;
        // Stops as soon as the wall is killed. The limit of 400 frames keeps a wall that is never
        // broken from hanging the test, and the wrong count then fails it.
        for (int frame = 0; frame < 400 && !wall.IsKilled(); ++frame) {
            const float health = wall.CurrentHealth();
            Frames(1);
            // Counts frames and not blows: two racers hitting in the same frame add one tick.
            ticks += wall.CurrentHealth() < health ? 1 : 0;
        }
        // The wall was killed at most a moment ago and is removed only two seconds after that, so
        // its pointer is still valid here. Clearing everything gives the next call a fresh start.
        for (engine::GameObject* object : objects) {
            World().DestroyImmediate(*object);
        }
        return ticks;
    }
};

TEST_F(WallPunchingTest, EveryPunchingRacerDealsItsDamageOncePerFrameTick) {
    // At 1 damage per racer and frame, 100 health lasts 100 ticks for one racer and 50 for two.
    EXPECT_EQ(TicksToBreak(1), 100);
    EXPECT_EQ(TicksToBreak(2), 50);
}

// Counts the game messages it hears while enabled.
class MessageLog : public EnabledEventListener<>, public IGameMessage {
public:
    // Keeps the addresses of the last message's arguments, so that tests can check identity and
    // not just equal values.
    void OnShowMessage(DummyController& controller, const PropertyData& behaviour) override {
        ++count;
        player = &controller;
        property = &behaviour;
    }
    int count = 0;
    DummyController* player = nullptr;
    const PropertyData* property = nullptr;
};

class WallMessageTest : public WallPunchingTest {
protected:
    void SetUp() override {
        WallPunchingTest::SetUp();
        // The base may have skipped the test, in which case the members below stay null and the
        // test body does not run.
        if (IsSkipped()) {
            return;
        }
        engine::GameObject& course = World().CreateGameObject("Course");
        level = course.AddComponent<Level>();
        segment =
            World().CreateGameObject("Segment", &course.transform()).AddComponent<PathSegment>();
        log = World().CreateGameObject("Log").AddComponent<MessageLog>();
    }
    // A racer standing at the wall's trigger, initialised as the player or a bot.
    DummyController& Puncher(const std::string& name, float x, bool isPlayer) {
        DummyController& racer = Racer(name, {x, 0, 9.5f});
        auto* body = World().CreateGameObject(name + "Body").AddComponent<Dummy>();
        racer.Initialize(*level, *segment, *body, isPlayer);
        return racer;
    }
    // Fails the test if somebody is still punching after 600 frames, well above the 100 a lone
    // racer needs.
    void RunUntilNobodyPunches(const std::vector<DummyController*>& racers) {
        for (int frame = 0; frame < 600; ++frame) {
            Frames(1);
            bool punching = false;
            for (DummyController* racer : racers) {
                punching |= racer->HasBehaviour<WallStopper::WallStopperBehaviour>();
            }
            // The first six frames never end the wait, because a racer that has not yet touched
            // the trigger looks the same as one that has finished.
            if (frame > 5 && !punching) {
                return;
            }
        }
        ADD_FAILURE() << "still punching";
    }

    Level* level = nullptr;
    PathSegment* segment = nullptr;
    MessageLog* log = nullptr;
};

TEST_F(WallMessageTest, ThePlayerBreakingAWallRaisesOneMessageWithTheWallsAbility) {
    WallStopper& wall = Wall();
    DummyController& player = Puncher("Player", 0.0f, true);
    RunUntilNobodyPunches({&player});
    EXPECT_TRUE(wall.IsKilled());
    EXPECT_EQ(log->count, 1);
    EXPECT_EQ(log->player, &player);
    // The message has to carry the wall's own property object, compared by address.
    EXPECT_EQ(log->property, wall.usageProperty.Get());
}

TEST_F(WallMessageTest, ABotsLastBlowStillGivesThePlayersMessageOnce) {
    WallStopper& wall = Wall();
    DummyController& player = Puncher("Player", -1.0f, true);
    DummyController& bot = Puncher("Bot", 1.0f, false);
    // The bot's first blow takes all the health, whichever of the two punches first.
    PropertyModifier fist;
    fist.propertyType = PropertyType::Damage;
    // Ten times the wall's health. If the player strikes first the wall still has health left and
    // the bot finishes it; if the bot strikes first it falls at once.
    fist.value = 1000.0f;
    bot.AddPropertyModify(fist);
    RunUntilNobodyPunches({&player, &bot});
    bot.RemovePropertyModify(fist);
    EXPECT_TRUE(wall.IsKilled());
    // The player did not land the last blow, yet the message is raised for the player, and the bot
    // adds none of its own.
    EXPECT_EQ(log->count, 1);
    EXPECT_EQ(log->player, &player);
}

TEST_F(WallMessageTest, APunchingRacersDummyCrossFadesToThePunchCombo) {
    Wall();
    DummyController& racer = Racer("Bot", {0, 0, 9.5f});
    // Puncher gives its racer a bare Dummy component, but this test needs an animator, so it
    // instantiates the full template.
    engine::GameObject* body = database->Instantiate(*database->FindTemplate("Dummy"), World());
    ASSERT_NE(body, nullptr);
    racer.Initialize(*level, *segment, *body->GetComponent<Dummy>(), false);
    Frames(3);
    ASSERT_TRUE(racer.HasBehaviour<WallStopper::WallStopperBehaviour>());
    splice::DummyAnimator* animator = racer.Dummy()->DummyAnimator();
    ASSERT_NE(animator, nullptr);
    const int punchCombo[] = {engine::Animator::StringToHash("Punch Combo")};
    // After three frames the cross-fade may still be under way, so either the state or a
    // transition towards it will do.
    EXPECT_TRUE(animator->IsPlayState(0, punchCombo) || animator->IsTransitionToState(punchCombo));
    // By now 63 frames have run, fewer than the 100 a single racer needs, so the wall still stands
    // and the punching has not ended. The fade must be over.
    Frames(60);
    EXPECT_TRUE(animator->IsPlayState(0, punchCombo));
}

TEST_F(WallMessageTest, AWallPunchedOnlyByBotsRaisesNoMessage) {
    WallStopper& wall = Wall();
    DummyController& first = Puncher("Bot1", -1.0f, false);
    DummyController& second = Puncher("Bot2", 1.0f, false);
    RunUntilNobodyPunches({&first, &second});
    EXPECT_TRUE(wall.IsKilled());
    // The wall did break, so the silence comes from no player having taken part.
    EXPECT_EQ(log->count, 0);
}

}  // namespace
