/*
 * Drives PathMovement one tick at a time through a small test world and checks the pose,
 * distances, velocities and segment events that come out. A driver component feeds it rates at the
 * start of a tick and the movement then turns them into a new pose, so the expected numbers are
 * rate times tick time times tick count. Tests build segments and a racer, enter the first segment
 * with DoTransition, step the world, and then read the racer and the recorded event list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/runner/PathMovement.hpp"
#include "tests/game/runner/PathTestWorld.hpp"

using namespace splice;
using splice::test::ExpectNear;
using splice::test::ExtraLength;

namespace {

// Feeds fixed rates to the movement each tick, as a running behaviour does.
class RateDriver : public engine::Component {
public:
    // Must be set before the first tick, since Update uses it without a check; MakeRacer does so
    // once both components exist.
    PathMovement* movement = nullptr;
    float xRate = 0.0f;
    float yRate = 0.0f;
    float distanceRate = 0.0f;
    // The rates are per second: a distanceRate of 6 over ten ticks of 1/60 s advances the racer by
    // 1.
    void Update() override { movement->InputDelta(xRate, yRate, distanceRate); }
};

class PathMovementTest : public test::PathTestWorld {
protected:
    explicit PathMovementTest(float frameTime = 1.0f / 60.0f) : PathTestWorld(frameTime) {}

    // A racer at `start`; its driver ticks before its movement.
    PathMovement& MakeRacer(glm::vec3 start = {0.0f, 0.0f, 0.0f}) {
        engine::GameObject& object = world.CreateGameObject("racer");
        object.transform().SetPosition(start);
        // The driver is added first because components tick in the order they were added. Swapped,
        // the movement would see a tick's input only one tick later, and the exact distances in
        // the tests would be off by one step.
        driver = object.AddComponent<RateDriver>();
        PathMovement* movement = object.AddComponent<PathMovement>();
        driver->movement = movement;
        return *movement;
    }

    // Records every event as "<kind>:<segment name>".
    void Record(PathMovement& movement) {
        // Builds one handler per event kind. The handlers hold `this` and append to `events`, so
        // the list shows the order across all four events, not just within one.
        const auto add = [this](const char* kind) {
            return [this, kind](PathMovement&, PathSegment& segment) {
                events.push_back(std::string(kind) + ":" + segment.gameObject()->name());
            };
        };
        movement.OnEnterSegment.Subscribe(add("enter"));
        movement.OnExitSegment.Subscribe(add("exit"));
        movement.OnCenterSegment.Subscribe(add("centre"));
        movement.OnEndSegments.Subscribe(add("end"));
    }

    RateDriver* driver = nullptr;
    std::vector<std::string> events;
};

TEST_F(PathMovementTest, TheFirstTransitionSnapsOntoTheCurveAndLaterOnesGlide) {
    PathSegment& first = MakeStraight("first", {}, 10.0f);
    PathSegment& other = MakeStraight("other", {10.0f, 0.0f, 0.0f}, 10.0f);
    PathMovement& racer = MakeRacer({1.0f, 3.0f, 4.0f});
    Record(racer);

    racer.DoTransition(first);
    EXPECT_EQ(racer.CurrentPath(), &first);
    // The start point is projected onto the segment: z = 4 becomes the distance, x = 1 lies inside
    // the lane and is kept, and the height of 3 is dropped.
    EXPECT_NEAR(racer.GetDistance(), 4.0f, 1e-3f);
    EXPECT_NEAR(racer.x, 1.0f, 1e-3f);
    EXPECT_NEAR(racer.y, 0.0f, 1e-6f);
    ExpectNear(racer.transform()->position(), {1.0f, 0.0f, 4.0f});
    world.StepFrames(1);
    ExpectNear(racer.Velocity(), {0.0f, 0.0f, 0.0f});  // the snap is no run

    racer.DoTransition(other);
    ExpectNear(racer.transform()->position(), {1.0f, 0.0f, 4.0f});  // not moved yet
    // Seen from the lane centred on x = 10, the racer stands at offset -9, which is cut to -2.
    // That puts the target at x = 8, and a third of the 7 units from x = 1 gives the 3.333 below.
    EXPECT_NEAR(racer.x, -2.0f, 1e-3f);                             // clamped to the lane edge
    world.StepFrames(1);
    // One tick glides a third of the way (20 x 1/60) toward (8, 0, 4).
    ExpectNear(racer.transform()->position(), {3.333f, 0.0f, 4.0f});
    EXPECT_EQ(events, (std::vector<std::string>{"enter:first", "centre:first", "exit:first",
                                                "enter:other", "centre:other"}));
}

TEST_F(PathMovementTest, ALateralGlideBlocksLateralRatesButNotTheOthers) {
    PathSegment& road = MakeStraight("road", {}, 20.0f, {4.0f, 0.0f});
    PathMovement& racer = MakeRacer();
    racer.DoTransition(road);
    driver->xRate = 100.0f;
    driver->yRate = 0.6f;
    driver->distanceRate = 6.0f;

    engine::Tween glide = racer.DoInputX(1.5f, 0.5f);
    EXPECT_TRUE(racer.IsInputXRunning());
    // Ten ticks are 1/6 s, a third of the glide, so x is still on its way while y gains 0.6 / 6 =
    // 0.1 and the distance 6 / 6 = 1.
    world.StepFrames(10);
    EXPECT_GT(racer.x, 0.0f);
    EXPECT_LT(racer.x, 1.5f);  // following the glide, not 100 per second
    EXPECT_NEAR(racer.y, 0.1f, 1e-4f);
    EXPECT_NEAR(racer.GetDistance(), 1.0f, 1e-3f);
    EXPECT_NEAR(racer.GetAlongDistance(), 1.0f, 1e-3f);

    // Forty ticks in all make 0.67 s, past the glide's 0.5 s. From then on xRate adds 100 / 60 =
    // 1.67 per tick, enough to reach the edge at 2 from 1.5 in a single tick.
    world.StepFrames(30);
    EXPECT_FALSE(racer.IsInputXRunning());
    EXPECT_FALSE(glide.IsActive());
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(racer.x, 2.0f);  // lateral rates count again, up to the lane edge

    // A second glide replaces a running one instead of fighting it.
    driver->xRate = 0.0f;
    engine::Tween a = racer.DoInputX(-2.0f, 1.0f);
    engine::Tween b = racer.DoInputX(0.0f, 0.1f);
    EXPECT_FALSE(a.IsActive());
    // Eight ticks are 0.13 s, enough for the 0.1 s glide but far short of the first one's full
    // second.
    world.StepFrames(8);
    EXPECT_NEAR(racer.x, 0.0f, 1e-4f);
}

class SlowFrameMovementTest : public PathMovementTest {
protected:
    // Exactly the 50 ms limit, which shows that the limit itself already counts as a slow frame.
    SlowFrameMovementTest() : PathMovementTest(0.05f) {}
};

TEST_F(SlowFrameMovementTest, AFrameOfFiftyMillisecondsOrMoreJumpsToTheTargetPose) {
    PathSegment& road = MakeSegment("road", {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}});
    PathMovement& racer = MakeRacer();
    racer.DoTransition(road);
    driver->distanceRate = 40.0f;
    driver->xRate = 10.0f;
    world.StepFrames(1);
    // One tick advances 40 x 0.05 = 2. The lateral offset is read back from the racer, so the
    // check covers the pose and not the lateral clamping.
    ExpectNear(racer.transform()->position(), road.GetPointAtDistance(racer.x, 0.0f, 2.0f));
    const glm::quat expected = road.GetRotationAtDistance(2.0f);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(racer.transform()->rotation(), expected)), 1.0f, 1e-5f);
    world.StepFrames(5);
    ExpectNear(racer.transform()->position(), road.GetPointAtDistance(racer.x, 0.0f, 12.0f));
    // The velocity is the displacement of the last tick over its time.
    EXPECT_GT(glm::length(racer.Velocity()), 20.0f);
    EXPECT_NEAR(racer.LocalVelocity().z, glm::length(racer.Velocity()), 2.0f);
}

TEST_F(PathMovementTest, ALongerModifiedLengthHoldsTheEndPoseThenHandsOn) {
    PathSegment& finish = MakeStraight(
        "finish", {}, 10.0f, {4.0f, 0.0f},
        [](engine::GameObject& object) { object.AddComponent<ExtraLength>()->extra = 2.0f; });
    PathSegment& after = MakeStraight("after", {0.0f, 0.0f, 10.0f}, 10.0f);
    finish.childSegments = {&after};
    PathMovement& racer = MakeRacer();
    Record(racer);
    racer.DoTransition(finish);
    world.StepFrames(1);

    // The modified length is 10 + 2 = 12, so 11 is past the curve but still on the segment. Thirty
    // ticks give the glide time to settle on the end pose.
    racer.SetDistance(11.0f);
    world.StepFrames(30);
    EXPECT_EQ(racer.CurrentPath(), &finish);
    ExpectNear(racer.transform()->position(), {0.0f, 0.0f, 10.0f});

    // Reaching the length exactly is enough to hand on, and the new segment starts with what is
    // left over: 12 - 12 = 0.
    racer.SetDistance(12.0f);
    world.StepFrames(1);
    EXPECT_EQ(racer.CurrentPath(), &after);
    EXPECT_NEAR(racer.GetDistance(), 0.0f, 1e-3f);
    // The centre event of the new segment needs another tick but no progress: the racer is still
    // at distance 0 when it comes.
    world.StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter:finish", "centre:finish", "exit:finish",
                                                "enter:after", "centre:after"}));
}

TEST_F(PathMovementTest, TheCentreEventComesOncePerVisit) {
    PathSegment& loop = MakeStraight("loop", {}, 10.0f);
    PathMovement& racer = MakeRacer();
    int centres = 0;
    racer.OnCenterSegment.Subscribe([&](PathMovement&, PathSegment&) { ++centres; });
    racer.DoTransition(loop);
    driver->distanceRate = 2.0f;
    // One second at 2 per second covers 2 of the 10 units, so the event does not wait for the
    // middle of the length.
    world.StepFrames(60);
    EXPECT_EQ(centres, 1);
    racer.SetDistance(0.0f);
    world.StepFrames(10);
    EXPECT_EQ(centres, 1);  // same visit
    racer.DoTransition(loop);
    world.StepFrames(1);
    EXPECT_EQ(centres, 2);  // a new visit
}

TEST_F(PathMovementTest, AfterTheLastSegmentTheRacerStandsWhileItsDistanceStillCounts) {
    PathSegment& last = MakeStraight("last", {}, 5.0f);
    PathSegment& elsewhere = MakeStraight("elsewhere", {20.0f, 0.0f, 5.0f}, 5.0f);
    // The racer's lane spans -2 to 2 and this child lies around x = 20, so the search for a
    // successor finds nothing although the list is not empty.
    last.childSegments = {&elsewhere};  // not reachable from the racer's lane
    PathMovement& racer = MakeRacer();
    Record(racer);
    racer.DoTransition(last);
    driver->distanceRate = 30.0f;
    // At 0.5 per tick the 5 units are used up after ten ticks; the other two show that the end is
    // reported only once, and without an exit event.
    world.StepFrames(12);
    EXPECT_EQ(racer.CurrentPath(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"enter:last", "centre:last", "end:last"}));

    const glm::vec3 stood = racer.transform()->position();
    const float before = racer.GetDistance();
    world.StepFrames(10);
    EXPECT_GT(racer.GetDistance(), before);
    EXPECT_NEAR(racer.GetAlongDistance(), racer.GetDistance(), 1e-3f);
    ExpectNear(racer.transform()->position(), stood);
    EXPECT_EQ(events.size(), 3u);
    ExpectNear(racer.Velocity(), {0.0f, 0.0f, 0.0f});
}

TEST_F(PathMovementTest, ListenersMayResubscribeOrMoveTheRacerOnFromInsideAnEvent) {
    PathSegment& enter = MakeStraight("enter", {}, 5.0f);
    PathSegment& branch = MakeStraight("branch", {30.0f, 0.0f, 5.0f}, 5.0f);
    PathMovement& racer = MakeRacer();
    Record(racer);
    // Declared before the handler is made, because the handler reads the id through a reference
    // when it runs, after Subscribe has returned it.
    engine::SubscriptionId once = 0;
    once = racer.OnEndSegments.Subscribe([&](PathMovement& movement, PathSegment&) {
        movement.OnEndSegments.Unsubscribe(once);
        movement.DoTransition(branch);  // as a split that already knows the way
    });
    racer.DoTransition(enter);
    driver->distanceRate = 30.0f;
    world.StepFrames(12);
    EXPECT_EQ(racer.CurrentPath(), &branch);
    EXPECT_EQ(racer.OnEndSegments.count(), 1u);
    // Guards the iterator range in the next check. The recorder subscribed first, so "end:enter"
    // is logged before this handler's DoTransition brings about "exit:enter".
    ASSERT_GE(events.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 6),
              (std::vector<std::string>{"enter:enter", "centre:enter", "end:enter", "exit:enter",
                                        "enter:branch", "centre:branch"}));
}

TEST_F(PathMovementTest, DistanceMowmentIsTheCoveredDistanceAtTheStartOfTheTick) {
    PathSegment& road = MakeStraight("road", {}, 100.0f);
    PathMovement& racer = MakeRacer();
    racer.DoTransition(road);
    driver->distanceRate = 6.0f;
    world.StepFrames(10);
    // The driver ticks first, so the movement saw this tick's advance already.
    EXPECT_NEAR(racer.distanceMowment, 1.0f, 1e-4f);
    EXPECT_NEAR(racer.GetAlongDistance(), 1.0f, 1e-4f);
    world.StepFrames(50);
    // At a steady pace the glide keeps up: the measured velocities are the pace.
    EXPECT_NEAR(racer.Velocity().z, 6.0f, 0.05f);
    EXPECT_NEAR(racer.LocalVelocity().z, 6.0f, 0.05f);
    EXPECT_NEAR(racer.SmoothVelocity().z, 6.0f, 0.2f);
    EXPECT_NEAR(racer.SmoothLocalVelocity().z, 6.0f, 0.2f);
    // The displacement of one tick, 6 / 60 = 0.1, and not a unit vector.
    EXPECT_NEAR(racer.MoveDirection().z, 0.1f, 1e-3f);
    driver->distanceRate = -6.0f;
    // Going back is subtracted from the covered distance as well: 6.0 - 5 x 0.1 = 5.5.
    world.StepFrames(5);
    EXPECT_NEAR(racer.GetAlongDistance(), 5.5f, 1e-3f);
    EXPECT_NEAR(racer.GetDistance(), 5.5f, 1e-3f);
}

}  // namespace
