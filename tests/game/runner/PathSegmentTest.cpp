/*
 * Checks the geometry of path segments and the choice of the next one, using small curves whose
 * results can be worked out by hand. A segment turns a curve time or distance plus a lane position
 * into a point and rotation, lets its modificators change the result, and projects world points
 * back into lane values. Those projections decide which child follows when segments overlap or lie
 * apart. The last tests cover linking segments end to end, finding the curve, and how the curve
 * reacts to edited anchors.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "game/runner/PathCurvePosition.hpp"
#include "game/runner/PathRotation.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSegmentData.hpp"
#include "game/runner/VectorUtility.hpp"
#include "tests/game/runner/PathTestWorld.hpp"

using namespace splice;
using splice::test::ExpectNear;
using splice::test::ExtraLength;

namespace {

class PathSegmentTest : public test::PathTestWorld {};

TEST_F(PathSegmentTest, OverrideDataReplacesTheSegmentsOwnShapeValues) {
    PathSegment& segment = MakeStraight("road", {}, 10.0f, {4.0f, 0.0f});
    // These values differ from the override's, so a getter that read the wrong source would fail.
    segment.order = 5;
    segment.clampSizeX = {0.1f, 0.9f};
    PathSegmentData data;
    data.order = -2;
    data.size = {3.0f, 1.0f};
    data.clampSizeX = {0.25f, 0.75f};
    data.clampSizeY = {0.5f, 1.0f};
    data.center = {1.0f, 2.0f};
    segment.overrideData = &data;

    EXPECT_EQ(segment.Order(), -2);
    EXPECT_EQ(segment.Size(), glm::vec2(3.0f, 1.0f));
    EXPECT_EQ(segment.ClampSizeX(), glm::vec2(0.25f, 0.75f));
    EXPECT_EQ(segment.ClampSizeY(), glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(segment.Center(), glm::vec2(1.0f, 2.0f));
    // The lane left edge at the start is centre.x - size.x / 2 = -0.5.
    ExpectNear(segment.GetRawPointAtTime(0.0f, 0.0f, 0.0f), {-0.5f, 1.5f, 0.0f});

    // Also needed for lifetime: `data` is a local, while the segment lives in the fixture's world
    // and outlasts it.
    segment.overrideData = nullptr;
    EXPECT_EQ(segment.Order(), 5);
    EXPECT_EQ(segment.Size(), glm::vec2(4.0f, 0.0f));
}

TEST_F(PathSegmentTest, LaneOffsetsConvertWithZeroSizesGivingZero) {
    // Normalized values run from 0 to 1 across the lane and offsets are measured from its middle:
    // offset = (n - 0.5) x size, and n = offset / size + 0.5. The same input pair goes through
    // both conversions. For size 4 and input 0.5 that gives an offset of 0 and a normalized value
    // of 0.5 / 4 + 0.5 = 0.625. A zero size gives 0 both ways, where the division would otherwise
    // have no result.
    struct Case {
        glm::vec2 size;
        glm::vec2 in;
        glm::vec2 normalizeToOffset;
        glm::vec2 offsetToNormalize;
    };
    const Case cases[] = {
        {{4.0f, 2.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.625f, 0.75f}},
        {{2.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {{4.0f, 0.0f}, {0.0f, 0.0f}, {-2.0f, 0.0f}, {0.5f, 0.0f}},
    };
    PathSegment& segment = MakeStraight("road", {}, 10.0f);
    for (const Case& c : cases) {
        segment.size = c.size;
        const glm::vec2 offset = segment.NormalizeToOffset(c.in.x, c.in.y);
        const glm::vec2 normal = segment.OffsetToNormalize(c.in.x, c.in.y);
        EXPECT_FLOAT_EQ(offset.x, c.normalizeToOffset.x) << c.size.x << "," << c.size.y;
        EXPECT_FLOAT_EQ(offset.y, c.normalizeToOffset.y) << c.size.x << "," << c.size.y;
        EXPECT_FLOAT_EQ(normal.x, c.offsetToNormalize.x) << c.size.x << "," << c.size.y;
        EXPECT_FLOAT_EQ(normal.y, c.offsetToNormalize.y) << c.size.x << "," << c.size.y;
    }
}

TEST_F(PathSegmentTest, ClapmOffsetBoundsBothOffsetsByTheLaneWidth) {
    PathSegment& segment = MakeStraight("road", {}, 10.0f, {4.0f, 0.0f});
    segment.clampSizeX = {0.25f, 0.75f};
    // The range 0.25 to 0.75 of a lane 4 wide allows x from -1 to 1. The second offset is also
    // bounded by the width, to 2 either way, even though this lane has no height.
    EXPECT_EQ(segment.ClapmOffset(5.0f, 5.0f), glm::vec2(1.0f, 2.0f));
    EXPECT_EQ(segment.ClapmOffset(-5.0f, -5.0f), glm::vec2(-1.0f, -2.0f));
    EXPECT_EQ(segment.ClapmOffset(0.5f, 1.0f), glm::vec2(0.5f, 1.0f));
    // A reversed authored range still gives a value inside the lane, never garbage.
    segment.clampSizeX = {0.75f, 0.25f};
    const glm::vec2 reversed = segment.ClapmOffset(0.0f, 0.0f);
    EXPECT_GE(reversed.x, -1.0f);
    EXPECT_LE(reversed.x, 1.0f);
}

TEST_F(PathSegmentTest, LengthModificatorsExtendTheSegmentWhileThePoseStaysAtTheCurveEnd) {
    // The two extras add up: 10 + 2 + 0.5 = 12.5.
    PathSegment& segment =
        MakeStraight("finish", {}, 10.0f, {4.0f, 0.0f}, [](engine::GameObject& object) {
            object.AddComponent<ExtraLength>()->extra = 2.0f;
            object.AddComponent<ExtraLength>()->extra = 0.5f;
        });
    EXPECT_NEAR(segment.GetModifyLength(), 12.5f, 1e-4f);
    // Time is still measured on the curve alone: half of 10 is 5, not half of 12.5. Distances from
    // 10 to 12.5 therefore all map to the curve's end.
    EXPECT_NEAR(segment.TimeToDistance(0.5f), 5.0f, 1e-4f);
    ExpectNear(segment.GetPointAtDistance(0.0f, 0.0f, 11.0f), {0.0f, 0.0f, 10.0f});
    ExpectNear(segment.GetPointAtDistance(1.0f, 0.0f, 5.0f), {1.0f, 0.0f, 5.0f});
    EXPECT_FALSE(segment.IsOut(12.4f));
    // Reaching the modified length exactly already counts as out.
    EXPECT_TRUE(segment.IsOut(12.5f));
    EXPECT_EQ(segment.Modificators().size(), 2u);
}

TEST_F(PathSegmentTest, TheLaneFollowsTheCurveFrameOfARotatedSegment) {
    PathSegment& segment = MakeStraight("turned", {}, 10.0f, {4.0f, 2.0f});
    ExpectNear(segment.GetRawPointAtTime(1.0f, 1.0f, 0.5f), {2.0f, 1.0f, 5.0f});
    // Asked again at the same time after the object turned: the answer follows it.
    segment.transform()->SetRotation(engine::Quaternions::Euler(0.0f, 90.0f, 0.0f));
    // Running along +X now, so the lane's right edge lies toward -Z.
    ExpectNear(segment.GetRawPointAtTime(1.0f, 1.0f, 0.5f), {5.0f, 1.0f, -2.0f});
    // Lane position and time are clamped first: -3 becomes 0, the left edge, and time 2 becomes 1,
    // the end at x = 10. The left edge is toward +Z after the turn.
    ExpectNear(segment.GetRawPointAtTime(-3.0f, 0.5f, 2.0f), {10.0f, 0.0f, 2.0f});
    const glm::mat4 frame = segment.GetMatrix(0.5f);
    // In a glm matrix column 3 holds the origin of the frame and column 2 its local Z axis, here
    // the running direction.
    ExpectNear(glm::vec3(frame[3]), {5.0f, 0.0f, 0.0f});
    ExpectNear(glm::vec3(frame[2]), {1.0f, 0.0f, 0.0f});
    // The curve now runs along +X, so only the point's x counts: 3 of 10 units.
    EXPECT_NEAR(segment.GetProjectAtTime({3.0f, 4.0f, 7.0f}), 0.3f, 1e-3f);
    EXPECT_NEAR(segment.GetProjectAtDistance({3.0f, 4.0f, 7.0f}), 3.0f, 1e-3f);
    // And after the curve changed.
    segment.Path()->anchors[1].z = 20.0f;
    ExpectNear(segment.GetRawPointAtTime(1.0f, 1.0f, 0.5f), {10.0f, 1.0f, -2.0f});
}

TEST_F(PathSegmentTest, PositionAndRotationModificatorsApplyInComponentOrder) {
    // Filled in while MakeStraight runs its callback, so the test can later compare these exact
    // components with the segment's list.
    PathCurvePosition* lift = nullptr;
    PathRotation* tilt = nullptr;
    PathSegment& segment =
        MakeStraight("jump", {}, 10.0f, {4.0f, 0.0f}, [&](engine::GameObject& object) {
            lift = object.AddComponent<PathCurvePosition>();
            lift->direction = {0.0f, 1.0f, 0.0f};
            lift->magnitude = 2.0f;
            lift->curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
            tilt = object.AddComponent<PathRotation>();
            tilt->direction = {1.0f, 0.0f, 0.0f};
        });
    // Halfway along, the linear curve gives 0.5, times the magnitude 2 a lift of 1; at the end the
    // full 2.
    ExpectNear(segment.GetPointAtDistance(0.0f, 0.0f, 5.0f), {0.0f, 1.0f, 5.0f});
    ExpectNear(segment.GetPointAtDistance(0.0f, 0.0f, 10.0f), {0.0f, 2.0f, 10.0f});
    // Raw rotation faces +Z; the tilt turns the runner's forward to +X.
    ExpectNear(segment.GetRawRotationAtTime(0.5f) * glm::vec3(0, 0, 1), {0.0f, 0.0f, 1.0f});
    ExpectNear(segment.GetRotationAtDistance(5.0f) * glm::vec3(0, 0, 1), {1.0f, 0.0f, 0.0f});
    ExpectNear(segment.GetRotationAtTime(0.5f) * glm::vec3(0, 0, 1), {1.0f, 0.0f, 0.0f});

    EXPECT_TRUE(segment.HasModificator(lift));
    EXPECT_TRUE(segment.HasModificator<PathRotation>());
    // Asking by type must also be able to say no: neither component changes the length.
    EXPECT_FALSE(segment.HasModificator<IPathModificatorLength>());
    ASSERT_EQ(segment.Modificators().size(), 2u);
    // The cast gives the address of the interface part, which can differ from the component's own
    // address when a class has several bases.
    EXPECT_EQ(segment.Modificators()[0], static_cast<IPathModificator*>(lift));
}

TEST_F(PathSegmentTest, ProjectionCountsAPointWithinOnePercentOfTheWidthAsInside) {
    PathSegment& segment = MakeStraight("road", {}, 10.0f, {4.0f, 0.0f});
    // Right edge at x = 2; 1 % of the width is 0.04.
    const PathSegment::ProjectData justOut = segment.GetProjectDataAtTime({2.02f, 0.0f, 0.0f}, 0);
    // The overshoot is 0.02, below the 0.04 allowed. The unclamped value would be 2.02 / 4 + 0.5 =
    // 1.005, and x comes back as 1.
    EXPECT_FALSE(justOut.isOutX);
    EXPECT_FLOAT_EQ(justOut.x, 1.0f);
    const PathSegment::ProjectData out = segment.GetProjectDataAtTime({2.08f, 0.0f, 0.0f}, 0);
    EXPECT_TRUE(out.isOutX);
    const PathSegment::ProjectData left = segment.GetProjectDataAtTime({-2.08f, 0.0f, 0.0f}, 0);
    EXPECT_TRUE(left.isOutX);

    // A flat lane: height never makes a point out, nor does its distance ahead of the lane.
    const PathSegment::ProjectData ahead = segment.GetProjectDataAtTime({1.0f, 3.0f, 6.0f}, 0);
    EXPECT_FALSE(ahead.isOutX);
    EXPECT_FALSE(ahead.isOutY);
    EXPECT_FLOAT_EQ(ahead.x, 0.75f);
    EXPECT_FLOAT_EQ(ahead.y, 0.0f);
    // The nearest lane point is (1, 0, 0), which leaves 3 in height and 6 ahead: the root of 9 +
    // 36. Distance therefore still grows with height and lead, though neither makes the point out.
    EXPECT_NEAR(ahead.distance, std::sqrt(45.0f), 1e-3f);
    EXPECT_EQ(ahead.segment, &segment);
    PathSegment::ProjectData shown;
    shown.x = 0.25f;
    shown.distance = 1.5f;
    shown.isOutX = true;
    EXPECT_EQ(shown.ToString(), "x:0.25 y:0 d:1.5 isOutX: true isOutY: false");
}

TEST_F(PathSegmentTest, ProjectionIntoATallLaneClampsToTheAuthoredRanges) {
    PathSegment& segment = MakeStraight("wall", {}, 10.0f, {4.0f, 2.0f});
    segment.clampSizeX = {0.25f, 0.75f};
    segment.clampSizeY = {0.0f, 0.5f};
    const PathSegment::ProjectData inside = segment.GetProjectDataAtTime({1.8f, 0.8f, 0.0f}, 0);
    EXPECT_FALSE(inside.isOutX);
    EXPECT_FALSE(inside.isOutY);
    EXPECT_FLOAT_EQ(inside.x, 0.75f);  // 0.95 clamped
    EXPECT_FLOAT_EQ(inside.y, 0.5f);   // 0.9 clamped
    // Zero although x and y were clamped: the distance is taken to the whole lane, not to the
    // narrower authored ranges.
    EXPECT_NEAR(inside.distance, 0.0f, 1e-5f);
    const PathSegment::ProjectData above = segment.GetProjectDataAtTime({0.0f, 1.5f, 0.0f}, 0);
    EXPECT_TRUE(above.isOutY);
    EXPECT_FALSE(above.isOutX);
    // The lane's top is at y = 1, so the point is 0.5 above it.
    EXPECT_NEAR(above.distance, 0.5f, 1e-5f);
}

// One parent with two children whose lanes, 4 wide, span -4 to 0 and -2 to 2 at its end, so they
// overlap between -2 and 0.
class SuccessorChoiceTest : public PathSegmentTest {
protected:
    void SetUp() override {
        parent = &MakeStraight("parent", {}, 10.0f);
        left = &MakeStraight("left", {-2.0f, 0.0f, 10.0f}, 10.0f);
        right = &MakeStraight("right", {0.0f, 0.0f, 10.0f}, 10.0f);
        // The list order matters, as it settles ties between children of equal order.
        parent->childSegments = {left, right};
    }
    // Returns null when no child can be reached. Without a predicate only order and list position
    // decide.
    PathSegment* Choose(const glm::vec3& point, const PathSegment::ProjectPredicate& where = {}) {
        const auto data = parent->GetNearLinkedProjectData(point, where);
        return data ? data->segment : nullptr;
    }
    PathSegment* parent = nullptr;
    PathSegment* left = nullptr;
    PathSegment* right = nullptr;
};

TEST_F(SuccessorChoiceTest, OverlappingChildrenGoByAbilityThenOrderThenListPosition) {
    const glm::vec3 point{-0.5f, 0.0f, 10.0f};  // inside both lanes
    EXPECT_EQ(Choose(point), left);             // equal orders: the first listed
    right->order = -1;
    EXPECT_EQ(Choose(point), right);  // the lower order
    const auto hasLeftAbility = [&](const PathSegment::ProjectData& d) {
        return d.segment == left;
    };
    EXPECT_EQ(Choose(point, hasLeftAbility), left);  // the ability beats the order
    const auto hasNone = [](const PathSegment::ProjectData&) { return false; };
    // The predicate is a preference and not a filter: when no child meets it, the choice falls
    // back to the order.
    EXPECT_EQ(Choose(point, hasNone), right);  // no ability: the lower order
}

TEST_F(SuccessorChoiceTest, SeparateChildrenGoByLateralPositionAndNoneWhenOutside) {
    right->transform()->SetPosition({3.0f, 0.0f, 10.0f});  // lanes [-4, 0] and [1, 5]
    EXPECT_EQ(Choose({-3.0f, 0.0f, 10.0f}), left);
    EXPECT_EQ(Choose({4.0f, 0.0f, 10.0f}), right);
    // This lands in the gap between the lanes at 0 and 1, well beyond the 1 % tolerance of 0.04 on
    // either side.
    EXPECT_EQ(Choose({0.5f, 0.0f, 10.0f}), nullptr);
    // A condition that only the unreachable child meets does not pull the racer there.
    EXPECT_EQ(Choose({-3.0f, 0.0f, 10.0f},
                     [&](const PathSegment::ProjectData& d) { return d.segment == right; }),
              left);
    // An empty entry in the list is skipped and does not disturb the choice.
    parent->childSegments.push_back(nullptr);
    EXPECT_EQ(Choose({4.0f, 0.0f, 10.0f}), right);
}

TEST(ProjectPointLineTest, GivesTheUnclampedFootOfThePerpendicular) {
    struct Case {
        glm::vec3 point, p0, p1;
        glm::vec3 foot;
        float distance, normalize;
    };
    // The normalized value is the foot's position along the line, 0 at p0 and 1 at p1, and may
    // leave that range. In the second case the foot lies at x = 3 on a line of length 2, giving
    // 1.5. With both ends equal there is no direction, so the foot is p0 and the value 0.
    const Case cases[] = {
        {{1, 2, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, 2.0f, 0.5f},
        {{3, 0, 1}, {0, 0, 0}, {2, 0, 0}, {3, 0, 0}, 1.0f, 1.5f},
        {{-1, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0, 0, 0}, 1.0f, 0.0f},
        {{0, 0, -2}, {0, 0, 0}, {0, 0, 4}, {0, 0, -2}, 0.0f, -0.5f},
        {{3, 4, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 5.0f, 0.0f},  // zero length
    };
    for (const Case& c : cases) {
        // Starting at -1, which no case expects, shows up an output that was never written.
        float distance = -1.0f;
        float normalize = -1.0f;
        const glm::vec3 foot =
            VectorUtility::ProjectPointLine(c.point, c.p0, c.p1, distance, normalize);
        ExpectNear(foot, c.foot, 1e-5f);
        EXPECT_NEAR(distance, c.distance, 1e-5f);
        EXPECT_NEAR(normalize, c.normalize, 1e-5f);
    }
}

TEST_F(PathSegmentTest, UpdateLinksPutsEveryChildAtItsParentsEndAndSurvivesALoop) {
    PathSegment& first = MakeSegment("first", {{0, 0, 0}, {0, 0, 5}, {5, 0, 10}});
    PathSegment& second = MakeStraight("second", {100.0f, 0.0f, 0.0f}, 6.0f);
    PathSegment& third = MakeStraight("third", {-50.0f, 0.0f, 0.0f}, 4.0f);
    first.childSegments = {&second};
    // The empty entry checks that linking passes over missing children.
    second.childSegments = {&third, nullptr};
    // Parents have to be placed before their children: the third segment's place depends on where
    // the second one ends after its own move.
    first.UpdateLinks(nullptr);

    // The middle of the lane at the end of the curve, which is where a child's origin belongs.
    const glm::vec3 end = first.GetRawPointAtTime(0.5f, 0.5f, 1.0f);
    ExpectNear(second.transform()->position(), end);
    ExpectNear(second.transform()->forward(), first.GetRotationAtTime(1.0f) * glm::vec3(0, 0, 1));
    ExpectNear(third.transform()->position(), second.GetRawPointAtTime(0.5f, 0.5f, 1.0f));
    ExpectNear(first.transform()->position(), {0.0f, 0.0f, 0.0f});  // the root stays

    third.childSegments = {&first};  // a loop: linking stops instead of recursing forever
    first.UpdateLinks(nullptr);
    // Getting here is the result; endless recursion would never return.
    SUCCEED();
}

TEST_F(PathSegmentTest, ASegmentFindsItsCurveOnAChildObject) {
    engine::GameObject& object = world.CreateGameObject("segment");
    engine::GameObject& curveObject = world.CreateGameObject("curve", &object.transform());
    auto* creator = curveObject.AddComponent<engine::PathCreator>();
    creator->SetAnchors({{0, 0, 0}, {0, 0, 8}});
    auto* segment = object.AddComponent<PathSegment>();
    // The segment's own object has no curve, so the one on the child object is taken.
    EXPECT_EQ(segment->Path(), creator);
    EXPECT_NEAR(segment->GetModifyLength(), 8.0f, 1e-4f);

    engine::GameObject& bare = world.CreateGameObject("bare");
    auto* lonely = bare.AddComponent<PathSegment>();
    EXPECT_EQ(lonely->Path(), nullptr);
    // Without a curve the queries still answer, with length 0 and the origin, and do not fail.
    EXPECT_EQ(lonely->GetModifyLength(), 0.0f);
    ExpectNear(lonely->GetPointAtDistance(0.0f, 0.0f, 3.0f), {0.0f, 0.0f, 0.0f});
}

TEST(PathCreatorTest, BadAnchorsGiveAnEmptyCurveAndAMessageUntilFixed) {
    engine::World world;
    engine::GameObject& object = world.CreateGameObject("Ramp");
    auto* creator = object.AddComponent<engine::PathCreator>();
    // Assigned directly, not through SetAnchors, so validity, error text and length must be worked
    // out from the current anchors when asked.
    creator->anchors = {{0, 0, 0}};
    EXPECT_FALSE(creator->IsValid());
    EXPECT_NE(creator->Error().find("'Ramp'"), std::string::npos);
    EXPECT_NE(creator->Error().find("at least 2 anchors"), std::string::npos);
    EXPECT_EQ(creator->Length(), 0.0f);

    creator->anchors = {{0, 0, 0}, {0, std::numeric_limits<float>::quiet_NaN(), 1}};
    // The message counts from 0, so anchor 1 is the second entry, the one with the NaN.
    EXPECT_NE(creator->Error().find("anchor 1"), std::string::npos);
    EXPECT_EQ(creator->Length(), 0.0f);

    // Edited in place, the curve rebuilds without being told.
    creator->anchors = {{0, 0, 0}, {0, 0, 3}};
    EXPECT_TRUE(creator->IsValid());
    EXPECT_NEAR(creator->Length(), 3.0f, 1e-4f);
    creator->anchors[1].z = 7.0f;
    EXPECT_NEAR(creator->Length(), 7.0f, 1e-4f);
    // Moving the object leaves the length alone but shifts the view's points: the end at z = 7
    // gains x = 1.
    object.transform().SetPosition({1.0f, 0.0f, 0.0f});
    ExpectNear(creator->View().GetPointAtDistance(7.0f), {1.0f, 0.0f, 7.0f});
}

}  // namespace
