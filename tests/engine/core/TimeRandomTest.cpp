/*
 * Checks how a world's clock clamps, scales and counts frames, and that the random generator
 * repeats by seed and keeps to its range limits.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"

using namespace engine;

TEST(TimeTest, DeltaIsClampedAndScaled) {
    World world;
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), Time::kMaximumDeltaTime);
    world.time().SetTimeScale(0.5f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(world.time().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime(), 0.1f);
    // The first step asked for 1 s but counts as about 0.333 s on both clocks. The scale of 0.5
    // touches just the second step, adding 0.05 s here and 0.1 s to the unscaled time.
    EXPECT_NEAR(world.time().time(), 0.333 + 0.05, 1e-6);
    EXPECT_NEAR(world.time().unscaledTime(), 0.333 + 0.1, 1e-6);
    EXPECT_EQ(world.time().frameCount(), 2);
}

TEST(TimeTest, RunForStepsTheFixedFrameTime) {
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.25f}};
    world.RunFor(1.0);
    EXPECT_EQ(world.time().frameCount(), 4);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t va = a.NextUInt();
        EXPECT_EQ(va, b.NextUInt());
        // Gathered over the whole run, since two seeds may agree on a single draw.
        differs |= va != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, WholeNumberRangesExcludeTheUpperBound) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, 1), 5);
    for (int i = 0; i < 1000; ++i) {
        // The span of 4294967295 does not fit in an int, so a plain signed subtraction of the
        // bounds would overflow.
        const int v = random.Range(-2147483647 - 1, 2147483647);
        ASSERT_LT(v, 2147483647);
    }
}

TEST(RandomTest, FloatRangesAreClosed) {
    Random random(9);
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}
