/*
 * Checks the easing curves against known values at both ends, at the midpoint and, for some, at
 * one further point. A single table, kCases, drives both the value test and the name round trip,
 * so an ease without a row there is covered by neither loop. The expected numbers are literals,
 * which keeps them independent of the code under test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.hpp"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
    // Matters most for the InOut curves, which read 0.5 at the midpoint whatever their shape. At
    // 0.25 they differ: InOutQuad gives 2 * 0.0625 = 0.125, InOutQuart 8 * 0.00390625 = 0.03125.
    float interiorT;
    float interiorValue;
};

// Values worked out from the closed forms (Back overshoot 1.70158, Elastic period 0.3 and
// amplitude 1.70158); an interior point of -1 means "checked at 0.5 only".
const EaseCase kCases[] = {
    {Ease::Linear, 0.5f, 0.25f, 0.25f},
    {Ease::InSine, 0.29289322f, -1, 0},
    {Ease::OutSine, 0.70710678f, -1, 0},
    {Ease::InOutSine, 0.5f, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.25f, 0.25f, 0.0625f},
    {Ease::OutQuad, 0.75f, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.5f, 0.25f, 0.125f},
    {Ease::InCubic, 0.125f, -1, 0},
    {Ease::OutCubic, 0.875f, 0.25f, 0.578125f},
    {Ease::InOutCubic, 0.5f, 0.75f, 0.9375f},
    {Ease::InQuart, 0.0625f, -1, 0},
    {Ease::OutQuart, 0.9375f, -1, 0},
    {Ease::InOutQuart, 0.5f, 0.25f, 0.03125f},
    {Ease::InQuint, 0.03125f, -1, 0},
    {Ease::OutQuint, 0.96875f, -1, 0},
    {Ease::InOutQuint, 0.5f, 0.25f, 0.015625f},
    {Ease::InExpo, 0.03125f, -1, 0},
    {Ease::OutExpo, 0.96875f, -1, 0},
    {Ease::InOutExpo, 0.5f, -1, 0},
    {Ease::InCirc, 0.1339746f, -1, 0},
    {Ease::OutCirc, 0.8660254f, -1, 0},
    {Ease::InOutCirc, 0.5f, -1, 0},
    {Ease::InElastic, -0.0528837f, -1, 0},
    {Ease::OutElastic, 0.9783663f, -1, 0},
    {Ease::InOutElastic, 0.5f, 0.25f, 0.0257967f},
    {Ease::InBack, -0.0876975f, -1, 0},
    {Ease::OutBack, 1.0876975f, -1, 0},
    {Ease::InOutBack, 0.5f, -1, 0},
    {Ease::InBounce, 0.234375f, -1, 0},
    {Ease::OutBounce, 0.765625f, 0.25f, 0.47265625f},
    {Ease::InOutBounce, 0.5f, -1, 0},
};

// The ends are held to 1e-6, tighter than the other points. For InExpo this rules out the bare
// formula 2^(10(t - 1)), which is about 0.00098 at t = 0.
TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndPassesItsKnownPoints) {
    for (const EaseCase& c : kCases) {
        const std::string name(Easing::ToString(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f) << name;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << name;
        if (c.interiorT >= 0.0f) {
            EXPECT_NEAR(Easing::Evaluate(c.ease, c.interiorT), c.interiorValue, 1e-5f) << name;
        }
    }
}

TEST(EaseTest, BackAndElasticFollowTheirShapeParameters) {
    // No overshoot makes InBack a plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // An amplitude below 1 counts as 1; a longer period swings less often.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutElastic, 0.3f, 0.2f),
                    Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f));
    // Amplitude is the same on both sides, so a difference can only come from the period.
    EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.6f),
              Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.3f));
}

// Parse returns an optional: a name it does not know, including one that differs in case, gives no
// value instead of a default ease.
TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (const EaseCase& c : kCases) {
        EXPECT_EQ(Easing::Parse(Easing::ToString(c.ease)), c.ease);
    }
    EXPECT_FALSE(Easing::Parse("outQuad").has_value());
    EXPECT_FALSE(Easing::Parse("").has_value());
}

}  // namespace
