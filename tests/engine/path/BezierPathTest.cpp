/*
 * Checks Bezier path queries against shapes with known answers: a straight line, a quarter circle,
 * a loop and several degenerate layouts. A path is built from control points or anchors and
 * carries samples along its length; queries turn a distance, or a time as a fraction of the
 * length, into a point, direction or rotation, with an end rule for values outside the path.
 * Projection runs the other way, from a point in space to a distance. Bad input gives an empty
 * path plus a logged warning, so the log capture has to exist before the path is built.
 */
#include "engine/path/BezierPath.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The resulting curve strays from the true circle by about 0.03 percent of the radius, so
// comparisons with a circle need looser tolerances than those with a line.
constexpr float kArcControl = 0.5523f;  // cubic approximation of a quarter circle

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Quarter circle in the ground plane from (R, 0, 0) to (0, 0, R): the angle phi runs from +X
// towards +Z and the arc length to phi is R * phi.
BezierPath QuarterCircle(float radius, BezierPathSettings settings = {}) {
    const float k = kArcControl * radius;
    const std::vector<glm::vec3> points = {
        {radius, 0, 0}, {radius, 0, k}, {k, 0, radius}, {0, 0, radius}};
    return BezierPath::FromControlPoints(points, false, settings);
}

// A straight line along +X whose control points are bunched unevenly, so that the Bezier
// parameter is not proportional to distance.
BezierPath StraightLine() {
    // At Bezier parameter 0.25 this cubic stands at x = 1.91, whereas a quarter of the length is x
    // = 2.5; the gap exposes code that mixes up the two.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 0, 0}, {9.5f, 0, 0}, {10, 0, 0}};
    return BezierPath::FromControlPoints(points, false);
}

TEST(BezierPathLine, LengthAndPointsAtDistanceAreExact) {
    const BezierPath path = StraightLine();
    ASSERT_TRUE(path.IsValid()) << path.Error();
    EXPECT_NEAR(path.Length(), 10.0f, 1e-5f);
    for (float d : {0.0f, 0.01f, 2.5f, 7.3f, 9.99f, 10.0f}) {
        ExpectNear(path.GetPointAtDistance(d), {d, 0, 0}, 1e-4f);
        ExpectNear(path.GetDirectionAtDistance(d), {1, 0, 0}, 1e-5f);
    }
    ExpectNear(path.GetPointAtTime(0.25f), {2.5f, 0, 0}, 1e-4f);
}

TEST(BezierPathLine, StopClampsBeyondBothEnds) {
    const BezierPath path = StraightLine();
    // No end rule is passed here, so this also fixes Stop as the default.
    ExpectNear(path.GetPointAtDistance(-5.0f), {0, 0, 0}, 1e-5f);
    ExpectNear(path.GetPointAtDistance(15.0f, EndOfPathInstruction::Stop), {10, 0, 0}, 1e-5f);
    ExpectNear(path.GetPointAtTime(-0.5f), {0, 0, 0}, 1e-5f);
    ExpectNear(path.GetPointAtTime(3.0f), {10, 0, 0}, 1e-5f);
    ExpectNear(path.GetDirectionAtDistance(100.0f), {1, 0, 0}, 1e-5f);
}

TEST(BezierPathLine, LoopAndReverseMapDistances) {
    const BezierPath path = StraightLine();
    struct Case {
        float distance;
        EndOfPathInstruction end;
        float expected;
    };
    // The length is 10. Loop wraps by adding or taking away 10, so -1 becomes 9; Reverse runs back
    // and forth with a period of 20, so 12 becomes 20 - 12 = 8 and 23 becomes 3.
    const Case cases[] = {
        {12.0f, EndOfPathInstruction::Loop, 2.0f},    {-1.0f, EndOfPathInstruction::Loop, 9.0f},
        {12.0f, EndOfPathInstruction::Reverse, 8.0f}, {-1.0f, EndOfPathInstruction::Reverse, 1.0f},
        {23.0f, EndOfPathInstruction::Reverse, 3.0f}, {12.0f, EndOfPathInstruction::Stop, 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(path.ResolveDistance(c.distance, c.end), c.expected, 1e-4f)
            << "distance " << c.distance << " mode " << int(c.end);
        ExpectNear(path.GetPointAtDistance(c.distance, c.end), {c.expected, 0, 0}, 1e-4f);
    }
}

TEST(BezierPathLine, ClosestPointOfOffPathPoints) {
    const BezierPath path = StraightLine();
    // The nearest point is (4, 0, 0), so the offset is (0, 3, -1) with length sqrt(10), and time
    // is 4 / 10.
    const PathProjection side = path.ProjectPoint({4.0f, 3.0f, -1.0f});
    ExpectNear(side.point, {4, 0, 0}, 1e-5f);
    EXPECT_NEAR(side.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(side.time, 0.4f, 1e-5f);
    EXPECT_NEAR(side.separation, std::sqrt(10.0f), 1e-4f);
    EXPECT_NEAR(path.GetClosestDistanceAlongPath({7.25f, -2, 0}), 7.25f, 1e-4f);
    EXPECT_NEAR(path.GetClosestTimeOnPath({12, 1, 0}), 1.0f, 1e-6f);
    ExpectNear(path.GetClosestPointOnPath({-3, 0, 2}), {0, 0, 0}, 1e-6f);
}

TEST(BezierPathArc, QuarterCircleLengthAndPointsMatchTheCircle) {
    const float radius = 5.0f;
    const BezierPath path = QuarterCircle(radius);
    const float expected = kPi * radius / 2.0f;
    EXPECT_NEAR(path.Length(), expected, expected * 0.001f);
    for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        EXPECT_NEAR(glm::length(path.GetPointAtTime(t)), radius, radius * 0.001f) << "t " << t;
    }
}

TEST(BezierPathArc, ClosestDistanceMatchesTheAnalyticArc) {
    const float radius = 5.0f;
    const BezierPath path = QuarterCircle(radius);
    for (float degrees : {0.0f, 10.0f, 33.0f, 45.0f, 71.0f, 90.0f}) {
        const float phi = glm::radians(degrees);
        const glm::vec3 onCircle(std::cos(phi), 0.0f, std::sin(phi));
        for (float scale : {0.4f, 1.0f, 2.5f}) {
            // Scaling about the centre keeps the angle, and lifting is perpendicular to the arc's
            // plane, so neither moves the nearest point: the answer remains radius * phi, whether
            // the query is inside or outside the circle.
            const glm::vec3 query = onCircle * radius * scale + glm::vec3(0, 0.7f, 0);
            const PathProjection hit = path.ProjectPoint(query);
            EXPECT_NEAR(hit.distance, radius * phi, 0.002f * radius)
                << degrees << " deg, scale " << scale;
            ExpectNear(hit.point, onCircle * radius, 0.002f * radius);
        }
    }
}

// The circle above only approximates the cubic; against the cubic itself, found by brute force
// over a dense polyline, the projection is much tighter than one sample spacing.
TEST(BezierPathArc, ClosestDistanceMatchesBruteForceOnTheCubic) {
    const float radius = 5.0f;
    const BezierPath path = QuarterCircle(radius);
    const auto& points = path.ControlPoints();
    const auto cubic = [&](double t) {
        const double u = 1.0 - t;
        return glm::dvec3(points[0]) * (u * u * u) + glm::dvec3(points[1]) * (3 * u * u * t) +
               glm::dvec3(points[2]) * (3 * u * t * t) + glm::dvec3(points[3]) * (t * t * t);
    };
    // An arc of about 7.85 in 200000 steps puts the points some 4e-5 apart, finer than the 2e-4
    // allowed below.
    constexpr int kSteps = 200000;
    std::vector<glm::dvec3> dense(kSteps + 1);
    std::vector<double> along(kSteps + 1, 0.0);
    // Builds the running chord length beside the points; index 0 has no predecessor and stays 0.
    // Doubles matter, as 200000 tiny additions would lose digits in float.
    for (int i = 0; i <= kSteps; ++i) {
        dense[i] = cubic(double(i) / kSteps);
        if (i > 0) {
            along[i] = along[i - 1] + glm::distance(dense[i], dense[i - 1]);
        }
    }
    // (-2, 0, 12) lies beyond the end of the arc, so its nearest point is the end itself; the
    // others fall inside the arc's span.
    for (const glm::vec3 query : {glm::vec3(2, 0.5f, 0.3f), glm::vec3(1, 0, 1), glm::vec3(9, -1, 4),
                                  glm::vec3(3.5f, 0, 3.6f), glm::vec3(-2, 0, 12)}) {
        int nearest = 0;
        for (int i = 1; i <= kSteps; ++i) {
            if (glm::distance(dense[i], glm::dvec3(query)) <
                glm::distance(dense[nearest], glm::dvec3(query))) {
                nearest = i;
            }
        }
        const PathProjection hit = path.ProjectPoint(query);
        EXPECT_NEAR(hit.distance, along[nearest], 2e-4) << query.x << "," << query.z;
        ExpectNear(hit.point, glm::vec3(dense[nearest]), 2e-4f);
        EXPECT_NEAR(hit.separation, glm::distance(dense[nearest], glm::dvec3(query)), 1e-4);
    }
}

TEST(BezierPathArc, RotationLooksAlongTheTangentAndKeepsWorldUpOnFlatPaths) {
    const float radius = 5.0f;
    const BezierPath path = QuarterCircle(radius);
    for (float degrees : {0.0f, 20.0f, 45.0f, 80.0f, 90.0f}) {
        const float phi = glm::radians(degrees);
        const float distance = radius * phi;
        const glm::quat rotation = path.GetRotationAtDistance(distance);
        const glm::vec3 tangent(-std::sin(phi), 0.0f, std::cos(phi));
        // The true circle's tangent gets the loose tolerance, while the path's own direction must
        // agree to 1e-5 because both describe the same curve.
        ExpectNear(rotation * glm::vec3(0, 0, 1), tangent, 2e-3f);
        ExpectNear(rotation * glm::vec3(0, 0, 1), path.GetDirectionAtDistance(distance), 1e-5f);
        ExpectNear(rotation * glm::vec3(0, 1, 0), {0, 1, 0}, 1e-5f);
        // Turning left (towards -X from +Z) puts the right hand on the outside of the bend.
        ExpectNear(rotation * glm::vec3(1, 0, 0), {std::cos(phi), 0, std::sin(phi)}, 2e-3f);
    }
}

TEST(BezierPathFrame, RampTiltsUpAndVerticalStartPitchesTheDefaultFrame) {
    // The ramp climbs at 45 degrees in the YZ plane. Up must stay perpendicular to the tangent, so
    // world up tips back to (0, s, -s) while right remains +X.
    const std::vector<glm::vec3> ramp = {{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}};
    const BezierPath up = BezierPath::FromControlPoints(ramp, false);
    const glm::quat r = up.GetRotationAtDistance(1.0f);
    const float s = std::sqrt(0.5f);
    ExpectNear(r * glm::vec3(0, 0, 1), {0, s, s}, 1e-4f);
    ExpectNear(r * glm::vec3(0, 1, 0), {0, s, -s}, 1e-4f);
    ExpectNear(r * glm::vec3(1, 0, 0), {1, 0, 0}, 1e-4f);

    // The tangent is parallel to world up, so projecting up off the tangent leaves nothing to
    // normalize. Expected is the default frame pitched by 90 degrees: +Z goes to +Y and +Y goes to
    // -Z.
    const std::vector<glm::vec3> column = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
    const BezierPath vertical = BezierPath::FromControlPoints(column, false);
    const glm::quat v = vertical.GetRotationAtDistance(1.5f);
    ASSERT_TRUE(IsFinite(v));
    ExpectNear(v * glm::vec3(0, 0, 1), {0, 1, 0}, 1e-5f);
    ExpectNear(v * glm::vec3(0, 1, 0), {0, 0, -1}, 1e-5f);
}

TEST(BezierPathTable, SpacingIsBoundedAndSharpBendsAreRefined) {
    BezierPathSettings settings;
    settings.maxSpacing = 0.05f;
    settings.maxTurnDegrees = 5.0f;
    // Radius 0.2: one step of 0.05 turns 14 degrees, so the table must be refined.
    const BezierPath tight = QuarterCircle(0.2f, settings);
    const auto& samples = tight.Samples();
    ASSERT_GT(samples.size(), 2u);
    EXPECT_FLOAT_EQ(samples.front().distance, 0.0f);
    EXPECT_FLOAT_EQ(samples.back().distance, tight.Length());
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const float gap = samples[i].distance - samples[i - 1].distance;
        EXPECT_GT(gap, 0.0f);
        EXPECT_LE(gap, settings.maxSpacing * 1.0001f);
        // The dot product of two unit vectors can round to just above 1, where acos gives NaN; the
        // clamp prevents that.
        const float turn = glm::degrees(std::acos(
            std::clamp(glm::dot(samples[i].tangent, samples[i - 1].tangent), -1.0f, 1.0f)));
        EXPECT_LE(turn, settings.maxTurnDegrees + 0.1f) << "between samples " << i - 1;
    }
    // The length is about 0.314, so spacing alone takes 7 gaps and 8 samples. Requiring more than
    // 8 shows that the turn limit adds samples; 90 degrees at 5 each needs at least 18 gaps.
    EXPECT_GT(samples.size(), std::size_t(tight.Length() / settings.maxSpacing) + 2);
}

TEST(BezierPathAnchors, SmoothPathPassesThroughAnchorsAndTensionOneIsAPolyline) {
    // The first leg has length 5, from offsets 3 and 4, so the distance 5 used below lands on the
    // second anchor.
    const std::vector<glm::vec3> anchors = {{0, 0, 0}, {3, 0, 4}, {6, 1, 4}, {8, 0, 0}};
    const BezierPath smooth = BezierPath::FromAnchors(anchors, false);
    ASSERT_TRUE(smooth.IsValid());
    EXPECT_EQ(smooth.SegmentCount(), 3u);
    for (const glm::vec3& anchor : anchors) {
        EXPECT_LT(smooth.ProjectPoint(anchor).separation, 1e-3f);
    }
    ExpectNear(smooth.GetPointAtTime(0.0f), anchors.front(), 1e-5f);
    ExpectNear(smooth.GetPointAtTime(1.0f), anchors.back(), 1e-5f);

    // Tension 1 flattens the segments to straight lines, so the length is the sum of the anchor
    // distances, about 12.75; the smooth curve through the same anchors must be longer.
    const BezierPath straight = BezierPath::FromAnchors(anchors, false, 1.0f);
    float polyline = 0.0f;
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        polyline += glm::distance(anchors[i], anchors[i - 1]);
    }
    EXPECT_NEAR(straight.Length(), polyline, 1e-4f);
    EXPECT_GT(smooth.Length(), polyline);
    // The corner has no direction of its own; the answer is still a unit vector.
    EXPECT_NEAR(glm::length(straight.GetDirectionAtDistance(5.0f)), 1.0f, 1e-5f);
}

TEST(BezierPathClosed, LoopWrapsAndTheFrameIsContinuousAcrossTheSeam) {
    // A closed loop that rises and falls, so the carried frame twists on the way round.
    std::vector<glm::vec3> anchors;
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.0f * float(i));
        anchors.push_back({10.0f * std::cos(a), 3.0f * std::sin(2.0f * a), 6.0f * std::sin(a)});
    }
    const BezierPath loop = BezierPath::FromAnchors(anchors, true);
    ASSERT_TRUE(loop.IsValid());
    EXPECT_TRUE(loop.IsClosed());
    // Six anchors give six segments, because the last one joins back to the first; an open path
    // through them would have five.
    EXPECT_EQ(loop.SegmentCount(), 6u);
    const float length = loop.Length();
    ExpectNear(loop.GetPointAtDistance(length), loop.GetPointAtDistance(0.0f), 1e-4f);
    for (float d : {0.0f, 1.0f, 17.5f}) {
        const glm::vec3 expected = loop.GetPointAtDistance(d);
        ExpectNear(loop.GetPointAtDistance(d + length, EndOfPathInstruction::Loop), expected,
                   2e-3f);
        // Two laps back, so adding the length once would not be enough to reach the path again.
        ExpectNear(loop.GetPointAtDistance(d - 2.0f * length, EndOfPathInstruction::Loop), expected,
                   2e-3f);
    }
    ExpectNear(loop.GetPointAtDistance(-1.0f, EndOfPathInstruction::Loop),
               loop.GetPointAtDistance(length - 1.0f), 2e-3f);

    // Carrying a frame round a loop in space can bring it back rolled about the tangent, so the
    // ends need not match unless that twist is spread along the path. The second sample stops 1e-3
    // short of the end to stay on its side of the seam, and the absolute value accepts q and -q as
    // equal.
    const glm::quat start = loop.GetRotationAtDistance(0.0f);
    const glm::quat end = loop.GetRotationAtDistance(length - 1e-3f);
    EXPECT_GT(std::abs(glm::dot(start, end)), 0.9999f);
    // A point just past the seam projects near the start, not near the end.
    EXPECT_LT(loop.GetClosestDistanceAlongPath(anchors[0] + glm::vec3(0, 0, 0.01f)), 0.05f);
}

TEST(BezierPathDegenerate, SingleAnchorIsAPointFacingForward) {
    const std::vector<glm::vec3> one = {{2, 3, 4}};
    // With length 0, a division or remainder by the length would give NaN. Under each end rule the
    // answer must still be the anchor facing +Z, whichever builder made the path.
    for (bool closed : {false, true}) {
        for (const BezierPath& path :
             {BezierPath::FromControlPoints(one, closed), BezierPath::FromAnchors(one, closed)}) {
            EXPECT_TRUE(path.IsValid()) << path.Error();
            EXPECT_EQ(path.Length(), 0.0f);
            for (EndOfPathInstruction end : {EndOfPathInstruction::Stop, EndOfPathInstruction::Loop,
                                             EndOfPathInstruction::Reverse}) {
                ExpectNear(path.GetPointAtDistance(5.0f, end), {2, 3, 4}, 0.0f);
                ExpectNear(path.GetDirectionAtTime(0.5f, end), {0, 0, 1}, 0.0f);
            }
            const glm::quat rotation = path.GetRotationAtTime(0.3f);
            EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-6f);
            const PathProjection hit = path.ProjectPoint({0, 0, 0});
            ExpectNear(hit.point, {2, 3, 4}, 0.0f);
            EXPECT_EQ(hit.time, 0.0f);
            EXPECT_NEAR(hit.separation, std::sqrt(29.0f), 1e-5f);
        }
    }
}

TEST(BezierPathDegenerate, CoincidentPointsGiveFiniteAnswers) {
    const glm::vec3 p(1, 1, 1);
    // Seven points form two cubic segments, both of length 0.
    const std::vector<glm::vec3> allSame = {p, p, p, p, p, p, p};
    const BezierPath same = BezierPath::FromControlPoints(allSame, false);
    EXPECT_EQ(same.Length(), 0.0f);
    ExpectNear(same.GetPointAtDistance(1.0f), p, 0.0f);
    EXPECT_TRUE(IsFinite(same.GetRotationAtDistance(1.0f)));

    // Controls lying on their anchors leave the derivative zero at both ends of the segment.
    const std::vector<glm::vec3> handlesOnAnchors = {{0, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0, 0, 4}};
    // Here z = 4 * (3t^2 - 2t^3), whose derivative 24t(1 - t) vanishes at t = 0 and t = 1, so the
    // end directions cannot come from normalizing the raw derivative.
    const BezierPath line = BezierPath::FromControlPoints(handlesOnAnchors, false);
    EXPECT_NEAR(line.Length(), 4.0f, 1e-4f);
    for (float d : {0.0f, 2.0f, 4.0f}) {
        ExpectNear(line.GetPointAtDistance(d), {0, 0, d}, 1e-4f);
        ExpectNear(line.GetDirectionAtDistance(d), {0, 0, 1}, 1e-5f);
    }

    // A segment of length 0 between two others, at a right-angled corner.
    const std::vector<glm::vec3> collapsed = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {5, 0, 0},
                                              {5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 3},
                                              {5, 0, 6}, {5, 0, 8}};
    // The three segments are 5, 0 and 8 long, 13 in all. The empty one sits at distance 5, so 6 is
    // already one unit along the last leg, at (5, 0, 1).
    const BezierPath corner = BezierPath::FromControlPoints(collapsed, false);
    ASSERT_TRUE(corner.IsValid());
    EXPECT_NEAR(corner.Length(), 13.0f, 1e-4f);
    ExpectNear(corner.GetPointAtDistance(5.0f), {5, 0, 0}, 1e-4f);
    ExpectNear(corner.GetPointAtDistance(6.0f), {5, 0, 1}, 1e-4f);
    // Both legs are nearest at the shared corner, sqrt(2) away, so the answer is 5 from either
    // side.
    EXPECT_NEAR(corner.GetClosestDistanceAlongPath({6, 0, -1}), 5.0f, 1e-3f);

    // Repeating an anchor for the automatic controls still gives a usable path.
    const std::vector<glm::vec3> repeated = {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 0, 8}};
    for (const BezierPath& path : {corner, BezierPath::FromAnchors(repeated, false)}) {
        for (const PathSample& s : path.Samples()) {
            // Each sample must carry a unit tangent and an up vector perpendicular to it, also
            // where neighbouring points coincide and their difference has no direction.
            ASSERT_TRUE(IsFinite(s.point) && IsFinite(s.tangent) && IsFinite(s.up));
            EXPECT_NEAR(glm::length(s.tangent), 1.0f, 1e-4f);
            EXPECT_NEAR(glm::dot(s.tangent, s.up), 0.0f, 1e-4f);
        }
    }
}

TEST(BezierPathDegenerate, NonFiniteQueriesStayOnThePath) {
    const BezierPath path = StraightLine();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN goes to the start; an infinite distance has no remainder to wrap by, so it clamps to the
    // end on its side even under Loop or Reverse.
    ExpectNear(path.GetPointAtDistance(nan), {0, 0, 0}, 0.0f);
    ExpectNear(path.GetPointAtDistance(inf, EndOfPathInstruction::Loop), {10, 0, 0}, 1e-5f);
    ExpectNear(path.GetPointAtDistance(-inf, EndOfPathInstruction::Reverse), {0, 0, 0}, 0.0f);
    // No distance to a NaN point compares as smaller, so a nearest search finds no winner; the
    // start of the path is expected.
    const PathProjection hit = path.ProjectPoint({nan, 0, 0});
    EXPECT_TRUE(IsFinite(hit.point));
    EXPECT_EQ(hit.distance, 0.0f);
}

TEST(BezierPathErrors, BadInputBuildsTheEmptyPathAndSaysWhy) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<glm::vec3> five(5, glm::vec3(1.0f));
    const std::vector<glm::vec3> four(4, glm::vec3(1.0f));
    const std::vector<glm::vec3> withNan = {{0, 0, 0}, {1, 0, 0}, {2, nan, 0}, {3, 0, 0}};
    struct Case {
        BezierPath path;
        const char* message;
    };
    // Building the table below already logs the warnings, so the capture must be declared before
    // it.
    LogCapture log;
    // Open paths take 3n + 1 control points, such as 4, 7 or 10, so 5 is refused; 4 is refused
    // when closed. Indices in messages count from 0, so the NaN in the third entry is reported as
    // 2.
    const Case cases[] = {
        {BezierPath::FromControlPoints({}, false), "got none"},
        {BezierPath::FromControlPoints(five, false), "got 5 points"},
        {BezierPath::FromControlPoints(four, true), "got 4 points"},
        {BezierPath::FromControlPoints(withNan, false), "point 2"},
        {BezierPath::FromAnchors({}, true), "got none"},
        {BezierPath::FromAnchors(four, false, nan), "tension"},
        {BezierPath::FromAnchors(withNan, false), "anchor 2"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.path.IsValid()) << c.message;
        EXPECT_NE(c.path.Error().find(c.message), std::string::npos) << c.path.Error();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.message)) << c.message;
        // The empty path still answers queries, with length 0 and the origin.
        EXPECT_EQ(c.path.Length(), 0.0f);
        ExpectNear(c.path.GetPointAtDistance(1.0f), {0, 0, 0}, 0.0f);
    }
}

TEST(BezierPathErrors, BadSettingsFallBackToDefaultsWithAWarning) {
    BezierPathSettings settings;
    // The three values fail in different ways: zero spacing, a NaN limit and an up vector without
    // direction. The path stays valid despite them, and a warning is expected for each.
    settings.maxSpacing = 0.0f;
    settings.maxTurnDegrees = std::numeric_limits<float>::quiet_NaN();
    settings.up = glm::vec3(0.0f);
    LogCapture log;
    const BezierPath path = QuarterCircle(1.0f, settings);
    EXPECT_TRUE(path.IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "maxSpacing 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "maxTurnDegrees"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "up (0, 0, 0)"));
    EXPECT_EQ(path.Settings().maxSpacing, BezierPathSettings{}.maxSpacing);
    EXPECT_NEAR(path.Length(), kPi / 2.0f, 0.001f);
}

}  // namespace
}  // namespace engine
