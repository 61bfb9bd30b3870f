/*
 * Checks keyframe curves: evaluation between keys, behaviour outside the key range, and editing of
 * the key list. A Keyframe is written as time, value, in tangent, out tangent, and a segment is
 * shaped by the out tangent of its left key and the in tangent of its right key. Most expected
 * values are worked out by hand from the cubic Hermite formula. The last tests cover the rules for
 * keys: sorted by time, no two at the same time, finite numbers only.
 */
#include "engine/math/AnimationCurve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    const AnimationCurve empty;
    EXPECT_FLOAT_EQ(empty.Evaluate(0.5f), 0.0f);
    // The tangents of 5 must have no effect: with one key there is no segment, so the value is 7
    // at any time.
    const AnimationCurve single({Keyframe{2.0f, 7.0f, 5.0f, 5.0f}});
    for (const float t : {-10.0f, 2.0f, 3.0f, 100.0f}) {
        EXPECT_FLOAT_EQ(single.Evaluate(t), 7.0f) << t;
    }
}

TEST(AnimationCurveTest, DefaultCurveIsSmoothStep) {
    const AnimationCurve curve = AnimationCurve::Default();
    struct Point {
        float t;
        float value;
    };
    // Values of 3t^2 - 2t^3. At 0.25 that is 0.1875 - 0.03125 = 0.15625, and 0.75 mirrors it as 1
    // - 0.15625.
    const Point points[] = {
        {0.0f, 0.0f}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1.0f, 1.0f}};
    for (const Point& p : points) {
        EXPECT_NEAR(curve.Evaluate(p.t), p.value, 1e-6f) << p.t;
    }
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Keys()[0], (Keyframe{0.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(curve.Keys()[1], (Keyframe{1.0f, 1.0f, 0.0f, 0.0f}));
}

TEST(AnimationCurveTest, HermiteUsesTangentsAsSlopes) {
    // Tangents are dy/dt, so on a segment two units long a slope of 1 spans 2 in value.
    const AnimationCurve line({Keyframe{0.0f, 0.0f, 1.0f, 1.0f}, Keyframe{2.0f, 2.0f, 1.0f, 1.0f}});
    for (const float t : {0.0f, 0.5f, 1.0f, 1.7f, 2.0f}) {
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f) << t;
    }
    // Out slope 2 from (0, 0), flat into (1, 0): h10(s) * 2 = 2 (s^3 - 2 s^2 + s).
    const AnimationCurve bump({Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{1.0f, 0.0f, 0.0f, 0.0f}});
    // At s = 0.5 the formula gives 2 * (0.125 - 0.5 + 0.5) = 0.25.
    EXPECT_NEAR(bump.Evaluate(0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(bump.Evaluate(0.25f), 2.0f * (0.015625f - 0.125f + 0.25f), 1e-6f);
    // Three keys: each segment uses its own pair.
    const AnimationCurve tent({Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Keyframe{1.0f, 4.0f, 0.0f, 0.0f},
                               Keyframe{3.0f, 0.0f, 0.0f, 0.0f}});
    // Flat tangents put the middle of a segment halfway between its values. The middles are 0.5
    // for the first segment and 2 for the second, which is two units long, so both give 2.
    EXPECT_NEAR(tent.Evaluate(0.5f), 2.0f, 1e-6f);
    EXPECT_NEAR(tent.Evaluate(1.0f), 4.0f, 1e-6f);
    EXPECT_NEAR(tent.Evaluate(2.0f), 2.0f, 1e-6f);
}

TEST(AnimationCurveTest, LinearEaseInOutAndConstantConstructors) {
    const AnimationCurve linear = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    // The slope is (20 - 10) / (3 - 1) = 5, so half a unit past the start gives 10 + 2.5.
    EXPECT_NEAR(linear.Evaluate(1.5f), 12.5f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(2.0f), 15.0f, 1e-5f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 2.0f, 2.0f, 4.0f);
    // Time 0.5 is a quarter of the way through [0, 2], so the smooth step value 0.15625 is scaled
    // by the value range 2 and added to the start 2.
    EXPECT_NEAR(ease.Evaluate(0.5f), 2.0f + 2.0f * 0.15625f, 1e-5f);
    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    EXPECT_FLOAT_EQ(constant.Evaluate(0.4f), 3.0f);
    // Both ends lie at time 1, which leaves no span to divide by. The end value 5 wins, even for a
    // time before it.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1.0f, 0.0f, 1.0f, 5.0f).Evaluate(0.0f), 5.0f);
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent holds the left key's value through the whole segment; the jump to 5
    // happens exactly at the next key.
    const AnimationCurve step({Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

// A mode, a time outside the keys and the value expected there.
struct WrapCase {
    WrapMode mode;
    float t;
    float expected;
};

TEST(AnimationCurveTest, WrapModesOutsideTheKeyRange) {
    // Linear 0 -> 10 over [1, 3].
    const WrapCase cases[] = {
        {WrapMode::Clamp, -5.0f, 0.0f},   {WrapMode::Clamp, 10.0f, 10.0f},
        {WrapMode::Loop, 3.5f, 2.5f},     {WrapMode::Loop, 5.0f, 0.0f},
        {WrapMode::Loop, 0.5f, 7.5f},     {WrapMode::Loop, -2.0f, 5.0f},
        {WrapMode::PingPong, 3.5f, 7.5f}, {WrapMode::PingPong, 5.0f, 0.0f},
        {WrapMode::PingPong, 0.5f, 2.5f}, {WrapMode::PingPong, -2.0f, 5.0f},
    };
    for (const WrapCase& c : cases) {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode) << " t " << c.t;
    }
    // Before and after wrap independently; inside the range wrapping changes nothing.
    AnimationCurve mixed = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 10.0f);
    mixed.preWrapMode = WrapMode::Clamp;
    mixed.postWrapMode = WrapMode::Loop;
    EXPECT_NEAR(mixed.Evaluate(0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(mixed.Evaluate(3.5f), 2.5f, 1e-5f);
    // The last key belongs to the range, so looping does not yet carry time 3 back to the start,
    // which would give 0.
    EXPECT_NEAR(mixed.Evaluate(3.0f), 10.0f, 1e-5f);
    // An infinite time has no position within a loop, so the last key's value is expected even
    // though this side is set to Loop.
    EXPECT_NEAR(mixed.Evaluate(std::numeric_limits<float>::infinity()), 10.0f, 1e-5f);
}

TEST(AnimationCurveTest, KeysStaySortedAndDuplicatesAreRefused) {
    AnimationCurve curve({Keyframe{2.0f, 20.0f, 0.0f, 0.0f}, Keyframe{0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0.0f);
    // AddKey returns the index at which the key ended up after sorting, or -1 if it was refused.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 1);
    EXPECT_EQ(curve.AddKey(3.0f, 30.0f), 3);
    // A key already sits at time 1. The refusal leaves it untouched, which the value 10 below
    // confirms.
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    ASSERT_EQ(curve.Length(), 4);
    for (int i = 0; i < curve.Length(); ++i) {
        EXPECT_FLOAT_EQ(curve.Keys()[i].time, static_cast<float>(i));
    }
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_TRUE(curve.RemoveKey(1));
    EXPECT_FALSE(curve.RemoveKey(5));
    EXPECT_FALSE(curve.RemoveKey(-1));
    EXPECT_EQ(curve.Length(), 3);
}

TEST(AnimationCurveTest, NonFiniteKeysAreDroppedWithAWarning) {
    // Has to exist before the curve, because the constructor already logs the first of the two
    // warnings counted below.
    const LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve curve({Keyframe{0.0f, 1.0f, 0.0f, 0.0f}, Keyframe{nan, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(curve.Length(), 1);
    EXPECT_EQ(curve.AddKey(1.0f, nan), -1);
    EXPECT_EQ(curve.Length(), 1);
    // A NaN time still gives the value of the remaining key and logs nothing, as the count of two
    // shows.
    EXPECT_FLOAT_EQ(curve.Evaluate(nan), 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "non-finite"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not finite"));
}

}  // namespace
}  // namespace engine
