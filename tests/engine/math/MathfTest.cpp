/*
 * Checks the scalar helpers: interpolation, clamping, wrapping, tolerant comparison, angles and
 * damped motion. Most tests compare calls with values worked out by hand, many of them from
 * tables, and include edge input such as empty ranges, reversed bounds, negative times and zero
 * lengths. The SmoothDamp tests run a simulation instead, passing the same velocity variable back
 * in on each step, and check limits on the whole path. Angles are in degrees.
 */
#include "engine/math/Mathf.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace engine {
namespace {

// Shared by two tests that read t differently: for Lerp it is the fraction, for InverseLerp the
// value to locate between a and b.
struct ScalarCase {
    float a;
    float b;
    float t;
    float expected;
};

TEST(MathfTest, LerpClampsAndUnclampedExtrapolates) {
    const ScalarCase cases[] = {
        {0.0f, 10.0f, 0.5f, 5.0f},    {0.0f, 10.0f, -1.0f, 0.0f},  {0.0f, 10.0f, 2.0f, 10.0f},
        {10.0f, -10.0f, 0.25f, 5.0f}, {-4.0f, -2.0f, 1.0f, -2.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, -0.5f), -5.0f);
}

TEST(MathfTest, InverseLerpClampsAndIsZeroForAnEmptyRange) {
    // With reversed ends the fraction still runs from a to b: (2.5 - 10) / (0 - 10) = 0.75. When a
    // equals b there is no range to divide by, and the answer is 0 whatever the value.
    const ScalarCase cases[] = {
        {0.0f, 10.0f, 5.0f, 0.5f},  {0.0f, 10.0f, -5.0f, 0.0f},     {0.0f, 10.0f, 15.0f, 1.0f},
        {10.0f, 0.0f, 2.5f, 0.75f}, {-10.0f, -20.0f, -15.0f, 0.5f}, {3.0f, 3.0f, 3.0f, 0.0f},
        {3.0f, 3.0f, 100.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.t), c.expected)
            << c.a << " " << c.b << " " << c.t;
    }
}

TEST(MathfTest, ClampHandlesReversedBounds) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(1.5f, 0.0f, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(1.0f, 2.0f, 0.0f), 2.0f);  // below min wins
    EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.1f), 1.0f);
}

// The unnamed namespace keeps this type apart from the different WrapCase in
// AnimationCurveTest.cpp.
struct WrapCase {
    float t;
    float length;
    float repeat;
    float pingPong;
};

TEST(MathfTest, RepeatAndPingPongIncludingNegatives) {
    // Repeat counts up from the multiple of the length below t, so -1 with length 3 gives 2.
    // PingPong has a period of twice the length: 4 lies 1 past the turn at 3 and gives 2. A length
    // of zero or less gives 0 for both.
    const WrapCase cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {1.0f, 3.0f, 1.0f, 1.0f},  {3.0f, 3.0f, 0.0f, 3.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},  {6.0f, 3.0f, 0.0f, 0.0f},  {7.5f, 3.0f, 1.5f, 1.5f},
        {-1.0f, 3.0f, 2.0f, 1.0f}, {-3.0f, 3.0f, 0.0f, 3.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
        {-0.5f, 1.0f, 0.5f, 0.5f}, {2.0f, 0.0f, 0.0f, 0.0f},  {2.0f, -1.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " " << c.length;
    }
    // A tiny negative time must not wrap to the length itself.
    const float wrapped = Mathf::Repeat(-1e-9f, 360.0f);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LT(wrapped, 360.0f);
}

TEST(MathfTest, ApproximatelyUsesRelativeAndAbsoluteTolerance) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + FLT_EPSILON));
    // Near zero a relative tolerance shrinks to nothing, so an absolute one takes over; its limit
    // lies between 7 and 9 epsilon.
    EXPECT_TRUE(Mathf::Approximately(0.0f, FLT_EPSILON * 7.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, FLT_EPSILON * 9.0f));
    // At a million the relative tolerance is about 1, so 0.5 passes and 2 does not.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // within a millionth
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(-5.0f, -5.0f));
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -2.0f), -2.0f);  // moves away
    float value = 0.0f;
    // Reaches 0.3, 0.6 and 0.9, then lands on 1 at the fourth step; the other six must leave it
    // there.
    for (int i = 0; i < 10; ++i) {
        value = Mathf::MoveTowards(value, 1.0f, 0.3f);
        EXPECT_LE(value, 1.0f);
    }
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(MathfTest, DeltaAngleAndMoveTowardsAngleTakeTheShortWay) {
    // The plain difference is 340, and the short way round is -20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // A difference of exactly half a turn comes out as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(-720.0f, 90.0f), 90.0f);
    // The target is 20 degrees away through zero, so the angle goes down from 10 to 5 and not up
    // towards 350.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // When the step covers the remaining distance the target is returned as it was passed in, 350
    // and not the equivalent -10.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 50.0f), 350.0f);
    // Halfway along +20 from 350 is 360; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
}

TEST(MathfTest, SmoothStepEasesBetweenEnds) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    // The third argument is a fraction, not a position between 2 and 4, so 2 is held at 1 and
    // gives the end value.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, -1.0f), 2.0f);
}

TEST(MathfTest, SmoothDampReachesAStepTargetWithoutOvershoot) {
    constexpr float kDt = 1.0f / 60.0f;
    for (const float smoothTime : {0.1f, 0.3f, 1.0f}) {
        float value = 0.0f;
        float velocity = 0.0f;
        // Four smooth times, so the number of steps grows with smoothTime and the same 1%
        // tolerance fits all three runs.
        const int steps = static_cast<int>(std::ceil(smoothTime * 4.0f / kDt));
        float previous = value;
        for (int i = 0; i < steps; ++i) {
            value = Mathf::SmoothDamp(value, 10.0f, velocity, smoothTime, kDt);
            ASSERT_LE(value, 10.0f) << "overshoot at step " << i;
            // Together with the upper bound this demands a steady approach: the value may neither
            // pass 10 nor fall back.
            ASSERT_GE(value, previous) << "moved backwards at step " << i;
            previous = value;
        }
        EXPECT_NEAR(value, 10.0f, 0.1f) << "smoothTime " << smoothTime;
    }
}

TEST(MathfTest, SmoothDampStopsOnTheTargetWhenAStepWouldPassIt) {
    // A large carried velocity would fly past the target; the guard lands on it.
    float velocity = 1000.0f;
    const float value = Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // Stopping also clears the carried velocity, so the next step starts at rest.
    EXPECT_FLOAT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeedAndZeroDeltaTime) {
    constexpr float kDt = 1.0f / 60.0f;
    float velocity = 0.0f;
    float value = 0.0f;
    for (int i = 0; i < 120; ++i) {
        const float next = Mathf::SmoothDamp(value, 1000.0f, velocity, 0.5f, kDt, 2.0f);
        // The speed limit of 2 allows about 0.033 per frame; the extra 1% absorbs rounding. The
        // target is so far away that the limit governs the motion.
        EXPECT_LE(next - value, 2.0f * kDt * 1.01f);
        value = next;
    }
    velocity = 3.0f;
    // A zero time step must leave both the value and the velocity alone, since a speed cannot be
    // derived by dividing by it.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.5f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(velocity, 3.0f);
}

TEST(MathfTest, SignAndConstants) {
    // Zero counts as positive here, so the result is never 0.
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.5f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

}  // namespace
}  // namespace engine
