/*
 * Places mines, road elements and stones in the fixture's world, lets frames pass and checks which
 * of them stay active, what sets them off and how long a racer stays stunned. The tests loop over
 * several cases within a single world, so each round destroys its objects before the next one
 * begins. Contact needs frames to pass, so positions are set first and the outcome is read
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/runner/MineObstacle.hpp"
#include "game/runner/RoadElementObstacle.hpp"
#include "game/runner/StoneObstacle.hpp"
#include "game/runner/behaviours/StunBehaviour.hpp"
#include "tests/game/runner/ObstacleFixture.hpp"

using namespace splice;
using namespace splice::obstacletest;

namespace {

class StunObstaclesTest : public ObstacleFixture {};

TEST_F(StunObstaclesTest, TheObstaclesSwitchDecidesWhichObstaclesStayActive) {
    struct Case {
        int allObstacles;
        bool mines, stones;
    };
    // Zero switches everything off and 1 keeps everything. The values 2 and -1 both keep the mine
    // and the barrier but drop the stone, so the stone needs exactly 1 where the others accept
    // these non-zero values.
    for (const Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, true, false},
                         Case{-1, true, false}}) {
        Orvel::gameConfig().allObstacles = c.allObstacles;
        engine::GameObject& mine = Spawn("Mine", {0, 0, 10});
        engine::GameObject& barrier = Spawn("RoadElement", {1, 0, 10});
        engine::GameObject& stone = Spawn("Stone", {-1, 0, 10});
        Frames(1);
        EXPECT_EQ(mine.activeSelf(), c.mines) << c.allObstacles;
        EXPECT_EQ(barrier.activeSelf(), c.mines) << c.allObstacles;
        // The stone component sits below the spawned holder and may already be inactive, so the
        // search has to include inactive children.
        auto* boulder = stone.GetComponentInChildren<StoneObstacle>(true);
        ASSERT_NE(boulder, nullptr);
        EXPECT_EQ(boulder->gameObject()->activeSelf(), c.stones) << c.allObstacles;
        for (engine::GameObject* object : {&mine, &barrier, &stone}) {
            World().Destroy(*object);
        }
        Frames(1);
    }
}

TEST_F(StunObstaclesTest, AMineIgnoresWhatIsNotARacer) {
    engine::GameObject& mine = Spawn("Mine", {0, 0, 0});
    engine::GameObject& ball = World().CreateGameObject("Ball");
    ball.AddComponent<engine::SphereCollider>()->radius = 0.3f;
    // With radius 0.3 at height 0.2 the ball spans -0.1 to 0.5 and covers the mine's origin, so
    // the mine staying put is not for lack of overlap.
    ball.transform().SetPosition({0, 0.2f, 0});
    Frames(10);
    EXPECT_TRUE(mine.activeInHierarchy());
    EXPECT_EQ(World().Find("ObstacleHitFx"), nullptr);
}

TEST_F(StunObstaclesTest, TheFirstRacerToTouchABarrierSetsItOffAndItLeavesItsEffect) {
    ProbeBehaviour stun;
    for (const char* name : {"Mine", "RoadElement"}) {
        engine::GameObject& obstacle = Spawn(name, {0, 0, 5});
        auto* contact = obstacle.GetComponent<ContactObstacle>();
        ASSERT_NE(contact, nullptr) << name;
        contact->behaviour = &stun;
        // Read before any frame runs, because the obstacle is gone by the time the effect is
        // compared with this point.
        const glm::vec3 effectAt = contact->positionFX->position();
        engine::Ref<engine::GameObject> alive(&obstacle);
        // Both racers start 0.1 from the obstacle at z = 5, one on each side, so neither has a
        // head start.
        DummyController& first = Racer("First", {0, 0, 4.9f});
        DummyController& second = Racer("Second", {0, 0, 5.1f});
        Frames(3);
        EXPECT_FALSE(alive) << name;
        engine::GameObject* effect = World().Find("ObstacleHitFx");
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_NEAR(glm::distance(effect->transform().position(), effectAt), 0.0f, 1e-4f);
        if (StackWorks()) {
            // Both touched it in the same step; only the first one reported is stunned.
            EXPECT_EQ(first.Behaviours().size() + second.Behaviours().size(), 1u) << name;
        }
        // The effect goes too, otherwise the next round's search by name could find this round's
        // effect.
        for (engine::GameObject* object : {first.gameObject(), second.gameObject(), effect}) {
            World().DestroyImmediate(*object);
        }
    }
}

TEST_F(StunObstaclesTest, ARacerRunningIntoAnyStunObstacleIsStunnedForItsStunTime) {
    for (const char* name : {"Mine", "RoadElement", "Stone"}) {
        engine::Ref<engine::GameObject> obstacle(&Spawn(name, {0, 0, 5}));
        engine::GameObject& racer = Spawn("Racer", {0, 0, 0});
        auto* controller = racer.GetComponent<DummyController>();
        ASSERT_NE(controller, nullptr);
        // The racer spends one frame five units away, so the contact begins with the move below.
        Frames(1);
        racer.transform().SetPosition({0, 0, 5});
        Frames(3);
        auto* stun = dynamic_cast<StunBehaviour*>(controller->ActiveBehaviour());
        ASSERT_NE(stun, nullptr) << name;
        EXPECT_FLOAT_EQ(database->Find<StunBehaviour>("ObstacleStun")->timeStun, 1.0f);
        // 1.1 seconds is just past the stun time of 1.0 checked above.
        World().RunFor(1.1);
        EXPECT_FALSE(controller->HasBehaviour<StunBehaviour>()) << name;
        World().DestroyImmediate(racer);
        if (obstacle) {
            World().DestroyImmediate(*obstacle);  // the stone's holder stays
        }
    }
}

}  // namespace
