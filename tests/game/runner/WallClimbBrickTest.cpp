/*
 * Compares a spawned climbing wall with the template it came from, brick by brick, to check the
 * limits of its random-looking variation, then wakes the same component with unusable brick lists.
 * The bounds hold for whatever values are drawn, so no exact pose is expected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/math/Quaternions.hpp"
#include "game/runner/WallClimbBrick.hpp"
#include "tests/game/runner/ObstacleFixture.hpp"

using namespace splice;
using namespace splice::obstacletest;

namespace {

class WallClimbBrickTest : public ObstacleFixture {};

TEST_F(WallClimbBrickTest, EachBrickIsTurnedScaledAndShiftedWithinItsRangesAndSomeAreHidden) {
    const engine::Template* source = database->FindTemplate("ClimbBricks");
    ASSERT_NE(source, nullptr);
    // Held for the whole test, since the authored list below is a reference into this JSON.
    const std::shared_ptr<const nlohmann::json> description = source->root();
    const nlohmann::json& authored = (*description)["children"];
    engine::GameObject& wall = Spawn("ClimbBricks", {0, 0, 0});
    auto* climb = wall.GetComponent<WallClimbBrick>();
    ASSERT_NE(climb, nullptr);
    ASSERT_EQ(climb->bricks.size(), authored.size());
    int hidden = 0;
    bool varied = false;
    for (size_t i = 0; i < climb->bricks.size(); ++i) {
        const engine::Transform& pose = climb->bricks[i]->transform();
        const glm::vec3 at(authored[i]["position"][0], authored[i]["position"][1],
                           authored[i]["position"][2]);
        hidden += climb->bricks[i]->activeSelf() ? 0 : 1;
        const glm::vec3 shift = pose.localPosition() - at;
        EXPECT_LE(std::abs(shift.x), 0.05f + 1e-5f);
        EXPECT_LE(std::abs(shift.y), 0.05f + 1e-5f);
        EXPECT_FLOAT_EQ(shift.z, 0.0f);
        const glm::vec3 scale = pose.localScale();
        EXPECT_GE(scale.x, 0.5f);
        EXPECT_LE(scale.x, 1.0f);
        EXPECT_FLOAT_EQ(scale.y, scale.x);
        EXPECT_FLOAT_EQ(scale.z, scale.x);
        // Only turned about its own forward axis, by at most a quarter turn.
        const glm::vec3 forward = pose.localRotation() * glm::vec3(0, 0, 1);
        // A forward axis that still points along z rules out any tilt, leaving only a turn about
        // z.
        EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
        const glm::vec3 right = pose.localRotation() * glm::vec3(1, 0, 0);
        // This is the cosine of the turn: 1 at no turn, 0 at 90 degrees and negative beyond, so it
        // bounds the turn in both directions.
        EXPECT_GE(right.x, -1e-4f);
        // An untouched brick, with shift 0 and scale 1, would pass every range check above. At
        // least one brick must therefore differ in both.
        varied |= std::abs(shift.x) > 1e-3f && std::abs(scale.x - 1.0f) > 1e-3f;
    }
    EXPECT_TRUE(varied);
    EXPECT_GE(hidden, 1);
    EXPECT_LE(hidden, climb->hideBricksCount);
}

TEST_F(WallClimbBrickTest, BricksToHideWithNoBricksOrMissingOnesAreNotAnError) {
    engine::GameObject& holder = World().CreateGameObject("Holder");
    // Kept inactive while the components are added and filled, so they first become active with
    // these settings. The second object is a child and is held back with it.
    holder.SetActive(false);
    auto* empty = holder.AddComponent<WallClimbBrick>();
    empty->hideBricksCount = 4;
    engine::GameObject& other = World().CreateGameObject("Other", &holder.transform());
    auto* gaps = other.AddComponent<WallClimbBrick>();
    gaps->bricks.resize(3);  // references that point nowhere
    // Asks for more bricks than the three empty slots, so both the count and the null references
    // are out of the ordinary.
    gaps->hideBricksCount = 5;
    holder.SetActive(true);
    Frames(1);
    EXPECT_TRUE(empty->bricks.empty());
    EXPECT_EQ(gaps->bricks.size(), 3u);
}

}  // namespace
