/*
 * Checks the vector helpers: interpolation, length limits, projections, angles and two ways of
 * moving towards a target. The inputs are mostly 3-4-5 triangles and axis vectors, so results can
 * be worked out by hand. Zero-length vectors get their own cases, since many of these operations
 * divide by a length. The SmoothDamp tests pass a velocity by reference, which the function
 * updates and needs back on the next call.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.hpp"

namespace engine {
namespace {

// Compares each component against an absolute tolerance. The checks do not abort, so one call can
// report several wrong components.
void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathVectorsTest, LerpDistanceAndClampMagnitude) {
    ExpectVecNear(Vectors::Lerp(Vec3(0.0f), Vec3(2.0f, 4.0f, -6.0f), 0.5f),
                  Vec3(1.0f, 2.0f, -3.0f));
    // A t of 3 is held at 1 and gives the end point; LerpUnclamped below goes past it instead.
    ExpectVecNear(Vectors::Lerp(Vec3(0.0f), Vec3(2.0f, 4.0f, -6.0f), 3.0f),
                  Vec3(2.0f, 4.0f, -6.0f));
    ExpectVecNear(Vectors::LerpUnclamped(Vec3(0.0f), Vec3(1.0f, 0.0f, 0.0f), 2.0f),
                  Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Vectors::Distance(Vec3(1.0f, 2.0f, 3.0f), Vec3(4.0f, 6.0f, 3.0f)), 5.0f);
    // Length 5 is cut to 1 by scaling, so the direction stays: (3, 4) / 5. The next vector is 0.5
    // long, under the limit, and comes back unchanged.
    ExpectVecNear(Vectors::ClampMagnitude(Vec3(3.0f, 4.0f, 0.0f), 1.0f), Vec3(0.6f, 0.8f, 0.0f));
    ExpectVecNear(Vectors::ClampMagnitude(Vec3(0.3f, 0.4f, 0.0f), 1.0f), Vec3(0.3f, 0.4f, 0.0f));
    // The zero vector has no length to divide by and must not turn into NaN.
    ExpectVecNear(Vectors::ClampMagnitude(Vec3(0.0f), 1.0f), Vec3(0.0f));
}

TEST(MathVectorsTest, ProjectionsAcceptAnyNormalLength) {
    const Vec3 v(3.0f, 4.0f, 5.0f);
    // The normal is 2 long and must not scale the result: v.n / n.n * n = 8 / 4 * 2 = 4.
    ExpectVecNear(Vectors::Project(v, Vec3(0.0f, 2.0f, 0.0f)), Vec3(0.0f, 4.0f, 0.0f));
    ExpectVecNear(Vectors::ProjectOnPlane(v, Vec3(0.0f, 10.0f, 0.0f)), Vec3(3.0f, 0.0f, 5.0f));
    // A zero normal has no direction: the projection onto it is zero, and the plane projection
    // then removes nothing from v.
    ExpectVecNear(Vectors::Project(v, Vec3(0.0f)), Vec3(0.0f));
    ExpectVecNear(Vectors::ProjectOnPlane(v, Vec3(0.0f)), v);
}

TEST(MathVectorsTest, AnglesInDegreesWithSignFromTheAxis) {
    const Vec3 right(1.0f, 0.0f, 0.0f);
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const Vec3 forward(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(Vectors::Angle(forward, right), 90.0f, 1e-4f);
    EXPECT_NEAR(Vectors::Angle(forward, -forward), 180.0f, 1e-4f);
    EXPECT_NEAR(Vectors::Angle(forward, forward * 5.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(Vectors::Angle(forward, Vec3(1.0f, 0.0f, 1.0f)), 45.0f, 1e-4f);
    // The angle to a zero vector is undefined mathematically; the helper answers 0.
    EXPECT_FLOAT_EQ(Vectors::Angle(Vec3(0.0f), forward), 0.0f);
    // Left-handed: turning forward toward right is positive about up.
    EXPECT_NEAR(Vectors::SignedAngle(forward, right, up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vectors::SignedAngle(forward, -right, up), -90.0f, 1e-4f);
    // Flipping the axis flips the sign, because the same turn is now seen from the other side.
    EXPECT_NEAR(Vectors::SignedAngle(forward, right, -up), -90.0f, 1e-4f);
}

TEST(MathVectorsTest, MoveTowardsStopsOnTarget) {
    const Vec3 target(3.0f, 4.0f, 0.0f);
    ExpectVecNear(Vectors::MoveTowards(Vec3(0.0f), target, 1.0f), Vec3(0.6f, 0.8f, 0.0f));
    ExpectVecNear(Vectors::MoveTowards(Vec3(0.0f), target, 10.0f), target);
    // Already there: the distance is zero, so the direction cannot be found by dividing by it.
    ExpectVecNear(Vectors::MoveTowards(target, target, 1.0f), target);
}

TEST(MathVectorsTest, SmoothDampConvergesWithoutOvershoot) {
    constexpr float kDt = 1.0f / 60.0f;
    constexpr float kSmoothTime = 0.25f;
    const Vec3 start(0.0f);
    const Vec3 target(6.0f, -8.0f, 0.0f);
    Vec3 value = start;
    Vec3 velocity(0.0f);
    // Four smooth times, about 60 steps at this rate.
    const int steps = static_cast<int>(std::ceil(kSmoothTime * 4.0f / kDt));
    for (int i = 0; i < steps; ++i) {
        value = Vectors::SmoothDamp(value, target, velocity, kSmoothTime, kDt);
        // Measures progress along the line from start to target. The dot product reaches 100, the
        // squared distance, when the value is level with the target, so anything greater has gone
        // past it.
        ASSERT_LE(glm::dot(value - start, target - start), glm::dot(target - start, target - start))
            << "overshoot at step " << i;
    }
    EXPECT_LT(Vectors::Distance(value, target), 0.01f * Vectors::Distance(start, target));
}

TEST(MathVectorsTest, SmoothDampStopsOnTheTargetWhenAStepWouldPassIt) {
    // At 1000 units per second a 1/60 s step covers well over 10 units, while just 0.1 is left to
    // go.
    Vec3 velocity(0.0f, 0.0f, 1000.0f);
    const Vec3 target(0.0f, 0.0f, 10.0f);
    const Vec3 value =
        Vectors::SmoothDamp(Vec3(0.0f, 0.0f, 9.9f), target, velocity, 0.3f, 1.0f / 60.0f);
    ExpectVecNear(value, target);
    // The velocity is cleared as well; if kept, it would carry the next call past the target.
    ExpectVecNear(velocity, Vec3(0.0f));
}

}  // namespace
}  // namespace engine
