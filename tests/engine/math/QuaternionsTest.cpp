/*
 * Checks the quaternion helpers against rotations whose results can be worked out by hand, with
 * angles in degrees and Euler triples ordered pitch, yaw, roll. Vectors are compared per
 * component, while rotations go through a sign-blind comparison. ToEuler is judged by rebuilding a
 * quaternion from its answer, since several triples can describe one rotation; angles are compared
 * axis by axis only where the triple is unique or pinned. The tests share constants but no mutable
 * state, so their order does not matter.
 */
#include "engine/math/Quaternions.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {
namespace {

const Vec3 kRight(1.0f, 0.0f, 0.0f);
const Vec3 kUp(0.0f, 1.0f, 0.0f);
const Vec3 kForward(0.0f, 0.0f, 1.0f);

void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// q and -q are the same rotation.
void ExpectSameRotation(const Quat& actual, const Quat& expected, float tolerance = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations.
    // The default tolerance of 1e-4 thus admits about 1.6 degrees, and 1e-5 about 0.5 degrees.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, tolerance)
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
        << ") expected (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
        << expected.w << ")";
}

float AngleDifference(float a, float b) {
    return std::fabs(Mathf::DeltaAngle(a, b));
}

TEST(QuaternionsTest, EulerSingleAxesFollowTheLeftHandedFrame) {
    ExpectVecNear(Quaternions::Euler(0.0f, 90.0f, 0.0f) * kForward, kRight);  // yaw right
    ExpectVecNear(Quaternions::Euler(90.0f, 0.0f, 0.0f) * kForward, -kUp);    // pitch down
    ExpectVecNear(Quaternions::Euler(0.0f, 0.0f, 90.0f) * kRight, kUp);       // roll
    ExpectVecNear(Quaternions::AngleAxis(90.0f, kUp) * kForward, kRight);
    ExpectSameRotation(Quaternions::AngleAxis(30.0f, Vec3(0.0f)), Quaternions::Identity());
}

TEST(QuaternionsTest, EulerAppliesZThenXThenY) {
    const Quat expected = Quaternions::AngleAxis(40.0f, kUp) *
                          Quaternions::AngleAxis(25.0f, kRight) *
                          Quaternions::AngleAxis(-70.0f, kForward);
    ExpectSameRotation(Quaternions::Euler(25.0f, 40.0f, -70.0f), expected);
    // Roll first, then pitch, then yaw, applied to a vector one step at a time.
    const Vec3 v(0.3f, -0.5f, 0.8f);
    const Vec3 stepwise =
        Quaternions::AngleAxis(40.0f, kUp) *
        (Quaternions::AngleAxis(25.0f, kRight) * (Quaternions::AngleAxis(-70.0f, kForward) * v));
    ExpectVecNear(Quaternions::Euler(25.0f, 40.0f, -70.0f) * v, stepwise);
}

TEST(QuaternionsTest, ToEulerRoundTripsOverATableOfAngles) {
    // Pitch stays below 90 or above 270 in each row, and the other angles lie in [0, 360), so a
    // row is the one canonical triple for its rotation and can be compared axis by axis. Pitches
    // of 89 and 271 come within a degree of the poles.
    const Vec3 table[] = {
        {0.0f, 0.0f, 0.0f},      {10.0f, 20.0f, 30.0f},  {45.0f, 0.0f, 0.0f},
        {0.0f, 270.0f, 0.0f},    {0.0f, 0.0f, 180.0f},   {300.0f, 45.0f, 120.0f},
        {89.0f, 10.0f, 20.0f},   {271.0f, 200.0f, 5.0f}, {30.0f, 359.0f, 359.5f},
        {60.0f, 120.0f, 240.0f}, {0.0f, 179.9f, 0.1f},
    };
    for (const Vec3& angles : table) {
        SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const Quat q = Quaternions::Euler(angles);
        const Vec3 back = Quaternions::ToEuler(q);
        for (int i = 0; i < 3; ++i) {
            // The range is half open: a tiny negative angle such as -1e-6 plus 360 rounds to
            // exactly 360 in float, which the strict bound refuses.
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
            EXPECT_LT(AngleDifference(back[i], angles[i]), 0.01f) << "axis " << i;
        }
        ExpectSameRotation(Quaternions::Euler(back), q);
    }
}

TEST(QuaternionsTest, ToEulerOutsideTheCanonicalRangeGivesTheSameRotation) {
    // Pitch beyond 90 and negative angles have another Euler triple for the same rotation.
    const Vec3 table[] = {{120.0f, 30.0f, 10.0f},
                          {-30.0f, -45.0f, -60.0f},
                          {180.0f, 0.0f, 0.0f},
                          {540.0f, 720.0f, -360.0f}};
    for (const Vec3& angles : table) {
        SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const Quat q = Quaternions::Euler(angles);
        const Vec3 back = Quaternions::ToEuler(q);
        // (120, 30, 10), for example, equals (60, 210, 190): pitch becomes 180 - x while yaw and
        // roll each gain 180.
        EXPECT_TRUE(back.x <= 90.0f || back.x >= 270.0f) << back.x;
        ExpectSameRotation(Quaternions::Euler(back), q);
    }
}

TEST(QuaternionsTest, ToEulerAtGimbalLockKeepsTheRotation) {
    // At pitch 90 yaw and roll turn about the same line, so only yaw minus roll counts: (90, 30,
    // 40) equals (90, 350, 0). At 270 it is their sum, so (270, 10, 80) equals (270, 90, 0). Hence
    // the loop compares pitch by itself but not yaw or roll.
    const Vec3 table[] = {{90.0f, 30.0f, 0.0f},   {90.0f, 30.0f, 40.0f}, {270.0f, 10.0f, 80.0f},
                          {89.999f, 0.0f, 50.0f}, {90.0f, 0.0f, 0.0f},   {-90.0f, 200.0f, -15.0f}};
    for (const Vec3& angles : table) {
        SCOPED_TRACE(testing::Message() << angles.x << ", " << angles.y << ", " << angles.z);
        const Quat q = Quaternions::Euler(angles);
        const Vec3 back = Quaternions::ToEuler(q);
        EXPECT_LT(AngleDifference(back.x, angles.x), 0.01f);
        ExpectSameRotation(Quaternions::Euler(back), q, 1e-5f);
    }
    const Vec3 locked = Quaternions::ToEuler(Quaternions::Euler(90.0f, 30.0f, 0.0f));
    EXPECT_LT(AngleDifference(locked.y, 30.0f), 0.01f);
    EXPECT_LT(AngleDifference(locked.z, 0.0f), 0.01f);
}

struct LookCase {
    Vec3 forward;
    Vec3 expectedEuler;
};

TEST(QuaternionsTest, LookRotationOfTheAxes) {
    // The last two rows look along the vertical, where world up cannot fix the roll. Expected is
    // the unturned frame pitched by a quarter turn: looking up leaves the up axis at -kForward.
    const LookCase cases[] = {
        {kForward, {0.0f, 0.0f, 0.0f}},    {kRight, {0.0f, 90.0f, 0.0f}},
        {-kForward, {0.0f, 180.0f, 0.0f}}, {-kRight, {0.0f, 270.0f, 0.0f}},
        {kUp, {270.0f, 0.0f, 0.0f}},       {-kUp, {90.0f, 0.0f, 0.0f}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quat q = Quaternions::LookRotation(c.forward);
        ExpectVecNear(Quaternions::Forward(q), c.forward);
        ExpectSameRotation(q, Quaternions::Euler(c.expectedEuler));
    }
}

TEST(QuaternionsTest, LookRotationKeepsUpAndHandlesDegenerateInput) {
    const Vec3 forward = glm::normalize(Vec3(1.0f, 0.5f, 2.0f));
    const Quat q = Quaternions::LookRotation(forward * 3.0f);
    ExpectVecNear(Quaternions::Forward(q), forward);
    EXPECT_NEAR(Quaternions::Right(q).y, 0.0f, 1e-5f);  // no roll
    // A level right axis would also fit an upside-down frame, which this rules out.
    EXPECT_GT(Quaternions::Up(q).y, 0.0f);

    const Quat rolled = Quaternions::LookRotation(kForward, kRight);
    ExpectVecNear(Quaternions::Up(rolled), kRight);
    ExpectVecNear(Quaternions::Forward(rolled), kForward);

    ExpectSameRotation(Quaternions::LookRotation(Vec3(0.0f)), Quaternions::Identity());
    // Here up is parallel to forward, and in the next line it is zero, so neither can fix the
    // roll; just the forward axis is checked.
    ExpectVecNear(Quaternions::Forward(Quaternions::LookRotation(kUp, kUp)), kUp);
    ExpectVecNear(Quaternions::Forward(Quaternions::LookRotation(kRight, Vec3(0.0f))), kRight);
}

TEST(QuaternionsTest, SlerpAndLerpMidpointsTakeTheShortWay) {
    const Quat a = Quaternions::Identity();
    const Quat b = Quaternions::Euler(0.0f, 90.0f, 0.0f);
    ExpectSameRotation(Quaternions::Slerp(a, b, 0.5f), Quaternions::Euler(0.0f, 45.0f, 0.0f));
    ExpectSameRotation(Quaternions::Slerp(a, b, 0.25f), Quaternions::Euler(0.0f, 22.5f, 0.0f));
    // The plain average of these two has length cos(22.5 degrees) = 0.924, so matching within 1e-4
    // takes a normalized result.
    ExpectSameRotation(Quaternions::Lerp(a, b, 0.5f), Quaternions::Euler(0.0f, 45.0f, 0.0f));
    ExpectSameRotation(Quaternions::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternions::SlerpUnclamped(a, b, 2.0f),
                       Quaternions::Euler(0.0f, 180.0f, 0.0f));
    // -b is the same rotation; the midpoint must not swing the long way round.
    ExpectSameRotation(Quaternions::Slerp(a, -b, 0.5f), Quaternions::Euler(0.0f, 45.0f, 0.0f));
    // Averaged without a sign flip, a and -b would give a yaw of -135 degrees, the opposite of 45.
    ExpectSameRotation(Quaternions::Lerp(a, -b, 0.5f), Quaternions::Euler(0.0f, 45.0f, 0.0f));
    // 350 to 10 degrees of yaw goes through 0.
    ExpectSameRotation(Quaternions::Slerp(Quaternions::Euler(0.0f, 350.0f, 0.0f),
                                          Quaternions::Euler(0.0f, 10.0f, 0.0f), 0.5f),
                       a);
}

TEST(QuaternionsTest, AngleFromToAndRotateTowards) {
    const Quat a = Quaternions::Euler(0.0f, 30.0f, 0.0f);
    const Quat b = Quaternions::Euler(0.0f, 100.0f, 0.0f);
    EXPECT_NEAR(Quaternions::Angle(a, b), 70.0f, 1e-3f);
    // An arc cosine is steep near 1: a dot product short by 6e-8 would already read as 0.04
    // degrees, well over the 1e-3 allowed.
    EXPECT_NEAR(Quaternions::Angle(a, -a), 0.0f, 1e-3f);
    EXPECT_NEAR(Quaternions::Angle(Quaternions::Identity(), Quaternions::Euler(180.0f, 0.0f, 0.0f)),
                180.0f, 1e-3f);

    ExpectSameRotation(Quaternions::RotateTowards(a, b, 20.0f),
                       Quaternions::Euler(0.0f, 50.0f, 0.0f));
    ExpectSameRotation(Quaternions::RotateTowards(a, b, 500.0f), b);

    const Vec3 from(1.0f, 2.0f, 3.0f);
    const Vec3 to(-2.0f, 0.5f, 1.0f);
    ExpectVecNear(Quaternions::FromToRotation(from, to) * glm::normalize(from), glm::normalize(to));
    // Opposite vectors have a zero cross product, so the axis must be chosen. For kForward it has
    // to be vertical, to leave kUp in place; for kUp any horizontal axis will do, so just the
    // turned vector is checked.
    ExpectVecNear(Quaternions::FromToRotation(kForward, -kForward) * kForward, -kForward);
    ExpectVecNear(Quaternions::FromToRotation(kForward, -kForward) * kUp, kUp);  // a pure yaw
    ExpectVecNear(Quaternions::FromToRotation(kUp, -kUp) * kUp, -kUp);
    ExpectSameRotation(Quaternions::FromToRotation(kForward, Vec3(0.0f)), Quaternions::Identity());
}

TEST(QuaternionsTest, InverseUndoesAndAxesFollowTheRotation) {
    const Quat q = Quaternions::Euler(20.0f, 65.0f, -35.0f);
    const Vec3 v(0.2f, -1.5f, 4.0f);
    ExpectVecNear(Quaternions::Inverse(q) * (q * v), v);
    ExpectSameRotation(Quaternions::Inverse(q) * q, Quaternions::Identity());
    ExpectVecNear(Quaternions::Rotate(q, v), q * v);
    // Up cross forward gives right in this frame; a rotation preserves that, and swapping the
    // operands would give the left axis.
    ExpectVecNear(glm::cross(Quaternions::Up(q), Quaternions::Forward(q)), Quaternions::Right(q));
}

}  // namespace
}  // namespace engine
