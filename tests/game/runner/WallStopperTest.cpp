#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/runner/RoadStopper.hpp"
#include "game/runner/WallBrick.hpp"
#include "game/runner/WallStopper.hpp"
#include "tests/game/runner/ObstacleFixture.hpp"

using namespace splice;
using namespace splice::obstacletest;

namespace {

class WallStopperTest : public ObstacleFixture {
protected:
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
    for (int blow = 1; blow < 100; ++blow) {
        wall.TakeDamage(1.0f, {0, 0.5f, 9});
    }
    EXPECT_FALSE(wall.IsKilled());
    EXPECT_FLOAT_EQ(wall.CurrentHealth(), 1.0f);
    wall.TakeDamage(1.0f, {0, 0.5f, 9});
    EXPECT_TRUE(wall.IsKilled());
    wall.TakeDamage(5.0f, {0, 0.5f, 9});
    EXPECT_FLOAT_EQ(wall.CurrentHealth(), 0.0f);
}

TEST_F(WallStopperTest, AKilledWallLetsGoOfItsBricksAndIsGoneTwoSecondsLater) {
    WallStopper& wall = Wall();
    engine::Ref<WallStopper> alive(&wall);
    Frames(1);
    std::vector<glm::vec3> before;
    for (const auto& brick : wall.WallBricks()) {
        before.push_back(brick->transform()->position());
    }
    wall.TakeDamage(1000.0f, {0, 0.5f, 9});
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
        pushedAway += now.z > before[i].z + 0.3f ? 1 : 0;
        EXPECT_LT(now.y, before[i].y + 3.0f);  // it falls back, not up for ever
        EXPECT_LE(glm::length(brick.rigidbody->angularVelocity()),
                  brick.maxAngularVelocity + 1e-3f);
    }
    EXPECT_EQ(pushedAway, before.size());  // away from the punch, along the course
    World().RunFor(1.4);
    EXPECT_TRUE(alive);
    World().RunFor(0.2);
    EXPECT_FALSE(alive);
}

// The behaviour stack decides who punches; these need the racers' controller.
class WallPunchingTest : public WallStopperTest {
protected:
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
        for (int frame = 0; frame < 400 && !wall.IsKilled(); ++frame) {
            const float health = wall.CurrentHealth();
            Frames(1);
            ticks += wall.CurrentHealth() < health ? 1 : 0;
        }
        for (engine::GameObject* object : objects) {
            World().DestroyImmediate(*object);
        }
        return ticks;
    }
};

TEST_F(WallPunchingTest, EveryPunchingRacerDealsItsDamageOncePerFrameTick) {
    EXPECT_EQ(TicksToBreak(1), 100);
    EXPECT_EQ(TicksToBreak(2), 50);
}

}  // namespace
