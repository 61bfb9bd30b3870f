/*
 * Exercises single tweens through their whole life: creation, delay, start, updates, loops,
 * completion and death. Tests create tweens through Tweens or the ValueTo helper, step the world
 * in 0.1 s frames and compare values, callback counts and handle state. ValueTo is linear and
 * writes the fixture's value field, so a 1 s tween moves a tenth of its way per frame. Creating a
 * tween normally changes nothing until the next step; a from-tween is the exception. Later tests
 * cover destroyed targets, routines, punches, throwing callbacks and handles that outlive their
 * world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestWorld.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/tween/PunchTween.hpp"

using namespace engine;
using engine::testing::TweenTestWorld;

namespace {

class TweenTest : public TweenTestWorld {};

TEST_F(TweenTest, MoveLandsExactlyOnItsEndOnItsLastFrameAndCompletesOnce) {
    // These components have no exact binary form, so the exact comparison further down holds only
    // if the last frame lands on the end value itself, without interpolation error.
    const Vec3 end(1.3f, -2.7f, 0.1f);
    int completed = 0;
    int killed = 0;
    Tween move = Tweens::Move(transform, end, 0.5f)
                     .SetEase(Ease::InOutSine)
                     .OnComplete([&] { ++completed; })
                     .OnKill([&] { ++killed; });
    EXPECT_EQ(transform.position(), Vec3(0.0f)) << "nothing moves before the first step";
    world.StepFrames(4);
    EXPECT_NE(transform.position(), end);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_EQ(completed, 0);
    world.StepFrames(1);
    EXPECT_EQ(transform.position(), end);
    EXPECT_EQ(completed, 1);
    // Completing also kills the tween, so OnKill fires without a call to Kill.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(move.IsActive());
    world.StepFrames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(transform.position(), end);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCallbacksRunInOrder) {
    std::vector<std::string> calls;
    Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    world.StepFrames(1);
    // OutQuad at t = 0.1 is 1 - 0.9 * 0.9 = 0.19, so the value is 1.9; a linear default would give
    // 1.
    EXPECT_NEAR(value, 10.0f * (1.0f - 0.9f * 0.9f), 1e-4f);
    world.StepFrames(9);
    EXPECT_EQ(value, 10.0f);
    // One start, ten updates, then one step, one complete and one kill: 1 + 10 + 3 = 14. The final
    // frame still sends its update before the closing three.
    ASSERT_EQ(calls.size(), 14u);
    EXPECT_EQ(calls.front(), "start");
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (std::vector<std::string>{"update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
    int started = 0;
    ValueTo(10.0f, 0.2f).SetDelay(0.3f).OnStart([&] { ++started; });
    world.StepFrames(2);
    EXPECT_EQ(value, 0.0f);
    value = 6.0f;  // changed during the delay: the tween starts from here
    // The delay of 0.3 s is used up exactly here. OnStart runs and 6 is taken as the start, but no
    // tween time has passed yet.
    world.StepFrames(1);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(value, 6.0f, 1e-4f);
    world.StepFrames(1);
    // Half of the 0.2 s has gone: 6 + (10 - 6) * 0.5 = 8.
    EXPECT_NEAR(value, 8.0f, 1e-4f);
    world.StepFrames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(started, 1);
}

struct LoopCase {
    LoopType type;
    std::vector<float> perFrame;  // value after frames 1, 2, ...
};

// Two loops of 0.4 s fill eight frames. The types first differ at frame 4, the loop boundary:
// Restart already shows the next loop's start, 0, while Yoyo and Incremental show 1. Only
// Restart's last loop ends on 1; Yoyo is back at 0 and Incremental has added up to 2.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrementalShowTheExpectedValuePerFrame) {
    const LoopCase cases[] = {
        {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f}},
    };
    for (const LoopCase& c : cases) {
        // The tween reads its start from value, so what the previous case left behind must be
        // cleared.
        value = 0.0f;
        int steps = 0;
        int completed = 0;
        Tween tween = ValueTo(1.0f, 0.4f)
                          .SetLoops(2, c.type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completed; });
        for (size_t frame = 0; frame < c.perFrame.size(); ++frame) {
            world.StepFrames(1);
            EXPECT_NEAR(value, c.perFrame[frame], 1e-4f)
                << "loop type " << static_cast<int>(c.type) << " frame " << frame + 1;
        }
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingAndCannotBeCompleted) {
    Tween tween = ValueTo(1.0f, 0.2f).SetLoops(-1, LoopType::Yoyo);
    // 10.1 s over 0.2 s loops is 50.5 loops. Loop 50, counting from 0, runs forward and is half
    // done, hence 0.5. The looser 1e-3 allows for rounding summed over 101 steps.
    world.StepFrames(101);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // An endless tween has no end to jump to, so Complete leaves it running; only Kill stops it.
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(std::isinf(tween.Duration()));
    EXPECT_EQ(tween.CompletedLoops(), 50);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillLeavesTheValueUnlessAskedToComplete) {
    int completed = 0;
    int killed = 0;
    Tween plain = ValueTo(10.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    world.StepFrames(3);
    plain.Kill();
    // The second Kill hits a dead handle and does nothing, which is why killed stays at 1.
    plain.Kill();
    world.StepFrames(3);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);

    Tween finishing = ValueTo(20.0f, 1.0f).OnComplete([&] { ++completed; });
    world.StepFrames(2);
    // With true, Kill first jumps to the end value and runs OnComplete; the plain Kill above did
    // neither.
    finishing.Kill(true);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(finishing.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndEvenWhenPausedOrStillInItsDelay) {
    int completed = 0;
    Tween tween = ValueTo(5.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completed; });
    // Paused and with 2 s of delay ahead, the tween has not moved. Complete skips both and still
    // runs OnComplete.
    tween.Pause();
    world.StepFrames(1);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Complete();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillByTargetFindsTheTransformTweensOfAGameObject) {
    Tween move = Tweens::LocalMove(transform, Vec3(4.0f, 0.0f, 0.0f), 1.0f);
    Tween scale = Tweens::Scale(transform, 3.0f, 1.0f);
    Tween other = ValueTo(1.0f, 1.0f);
    world.StepFrames(1);
    EXPECT_TRUE(Tweens::IsTweening(object));
    // Tweens made on a transform are found through its GameObject. The result counts the tweens
    // killed: move and scale, but not the ValueTo, which has no target. Passing true also puts
    // both at their end values.
    EXPECT_EQ(Tweens::Kill(object, true), 2);
    EXPECT_EQ(transform.localPosition(), Vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(transform.localScale(), Vec3(3.0f));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(object));
}

// Even with no duration the tween waits for a step, so callbacks can still be attached after
// creation.
TEST_F(TweenTest, ZeroDurationCompletesOnTheNextStepNotAtCreation) {
    int completed = 0;
    Tween tween = ValueTo(7.0f, 0.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tween.IsActive());
    world.StepFrames(1);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistanceAtStart) {
    transform.SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    // With SetSpeedBased the 10 is units per second. From (1, 0, 0) to (4, 4, 0) is sqrt(9 + 16) =
    // 5 units, so the tween takes 0.5 s.
    Tween move = Tweens::LocalMove(transform, Vec3(4.0f, 4.0f, 0.0f), 10.0f)
                     .SetSpeedBased()
                     .SetEase(Ease::Linear);
    // The duration is read after a step because it depends on the start position, which is taken
    // when the tween starts. At 0.1 s of 0.5 s, x is 1 + 3 * 0.2 = 1.6.
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(move.Duration(), 0.5f);
    EXPECT_NEAR(transform.localPosition().x, 1.6f, 1e-4f);
    world.StepFrames(3);
    EXPECT_TRUE(move.IsActive());
    world.StepFrames(1);
    EXPECT_EQ(transform.localPosition(), Vec3(4.0f, 4.0f, 0.0f));
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStoppedAndScaledOnesDoNot) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    bool called = false;
    bool calledScaled = false;
    Tweens::To<float>([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tweens::To<float>([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f)
        .SetUpdate(true);
    Tweens::DelayedCall(0.3f, [&] { called = true; });
    Tweens::DelayedCall(
        0.3f, [&] { calledScaled = true; }, false);
    // Stopping time after the tweens exist shows that the scale is applied while stepping. Five
    // frames are still 0.5 s of unscaled time, just enough to finish.
    world.time().SetTimeScale(0.0f);
    world.StepFrames(5);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(called) << "DelayedCall ignores the time scale by default";
    EXPECT_FALSE(calledScaled);
}

TEST_F(TweenTest, ATweenBoundToADestroyedObjectDiesWithoutTouchingIt) {
    int writes = 0;
    int callbacks = 0;
    // The getter and setter never touch the object; SetTarget alone ties the tween to its life.
    // Move and PunchScale below need no such call.
    Tween bound = Tweens::To<float>([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f)
                      .SetTarget(object)
                      .OnComplete([&] { ++callbacks; })
                      .OnKill([&] { ++callbacks; });
    Tween move = Tweens::Move(transform, Vec3(5.0f), 1.0f);
    Tween punch = Tweens::PunchScale(transform, Vec3(1.0f), 1.0f);
    world.StepFrames(2);
    EXPECT_EQ(writes, 2);
    world.Destroy(object);
    world.StepFrames(1);  // destroys take effect at the end of the frame
    world.StepFrames(3);
    // Two writes before the destroy and one in the frame that carries it out; after that the tween
    // is gone.
    EXPECT_EQ(writes, 3);
    // Death by a destroyed target is silent: neither OnComplete nor OnKill runs.
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
    bound.Kill(true);  // a dead handle is safe to use
    move.Complete();
    EXPECT_EQ(writes, 3);
}

// SequenceTest.cpp has a struct of the same name; the unnamed namespaces keep the two apart.
struct Host : Component {};

TEST_F(TweenTest, ARoutineAwaitingATweenResumesOnTheFrameItCompletes) {
    // A tween completing in frame 3's tween step wakes its routine right after that step; a
    // tween killed between frames wakes it in the next frame's routine step.
    Host* host = object.AddComponent<Host>();
    std::int64_t completedOn = -1;
    std::vector<std::int64_t> resumedOn;
    Tween tween = ValueTo(1.0f, 0.3f).OnComplete([&] { completedOn = world.time().frameCount(); });
    Tween killedEarly = ValueTo(1.0f, 5.0f);
    // The handle is passed by value, so the suspended routine holds its own copy. The lambda
    // itself has to outlive the routines, which reach resumedOn through it.
    auto waitFor = [&](Tween awaited) -> Routine {
        co_await awaited.WaitForCompletion();
        resumedOn.push_back(world.time().frameCount());
    };
    host->StartRoutine(waitFor(tween));
    host->StartRoutine(waitFor(killedEarly));
    world.StepFrames(1);
    killedEarly.Kill();
    // Runs on to frame 6, well past both wake-ups, so a routine resumed twice would show up in
    // resumedOn.
    world.StepFrames(5);
    EXPECT_EQ(completedOn, 3);
    // The kill falls between frames 1 and 2, so that routine wakes in frame 2. The other tween
    // ends at 0.3 s and wakes its routine in frame 3 itself.
    EXPECT_EQ(resumedOn, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(TweenTest, WaitForKillEndsWhenTheTweenDies) {
    Host* host = object.AddComponent<Host>();
    Tween tween = ValueTo(1.0f, 0.2f);
    bool resumed = false;
    auto waitFor = [&]() -> Routine {
        co_await tween.WaitForKill();
        resumed = true;
    };
    host->StartRoutine(waitFor());
    world.StepFrames(1);
    EXPECT_FALSE(resumed);
    world.StepFrames(1);
    EXPECT_TRUE(resumed) << "the tween completes and dies in frame 2's tween step";
}

TEST_F(TweenTest, PunchSwingsOutAndReturnsToItsStartValue) {
    const Vec3 start(2.0f, 1.0f, 0.5f);
    transform.SetLocalScale(start);
    Tweens::PunchScale(transform, Vec3(1.0f, 0.0f, 0.0f), 1.0f, 10, 1.0f);
    float highest = 0.0f;
    // Starts above any scale expected here, so the first frame replaces it.
    float lowest = 10.0f;
    // Covers nine of the ten frames; the tenth is stepped separately because it must restore the
    // start scale exactly.
    for (int frame = 0; frame < 9; ++frame) {
        world.StepFrames(1);
        highest = std::max(highest, transform.localScale().x);
        lowest = std::min(lowest, transform.localScale().x);
        EXPECT_EQ(transform.localScale().y, start.y);
    }
    EXPECT_GT(highest, start.x + 0.3f);
    EXPECT_LT(lowest, start.x - 0.1f) << "it swings back below the start";
    world.StepFrames(1);
    EXPECT_EQ(transform.localScale(), start);
}

TEST_F(TweenTest, PunchSegmentsDecayAndEndAtRest) {
    // Built directly and never stepped, so the getter and setter can be stubs; only the
    // precomputed offsets are looked at.
    PunchTween punch([] { return Vec3(0.0f); }, [](const Vec3&) {}, Vec3(0.0f, 2.0f, 0.0f), 0.5f,
                     10, 0.5f);
    const auto& offsets = punch.offsets();
    ASSERT_EQ(offsets.size(), 5u);
    EXPECT_EQ(offsets[0], Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_LT(offsets[1].y, 0.0f);
    // Strength falls by 2.0 / 5 = 0.4 per segment. Odd segments swing the other way and are scaled
    // by the last argument: -(1.6 * 0.5) = -0.8. The next one swings out at 2.0 - 0.8 = 1.2.
    EXPECT_NEAR(offsets[1].y, -(2.0f - 0.4f) * 0.5f, 1e-5f);
    EXPECT_NEAR(offsets[2].y, 2.0f - 0.8f, 1e-5f);
    EXPECT_EQ(offsets.back(), Vec3(0.0f));
}

TEST_F(TweenTest, FromRelativeAndRotationOptions) {
    value = 3.0f;
    // From swaps the ends: the tween runs from 10 back to 3, the value held when it was made.
    ValueTo(10.0f, 1.0f).From();
    EXPECT_EQ(value, 10.0f) << "a from-tween jumps to its start at once";
    world.StepFrames(10);
    EXPECT_EQ(value, 3.0f);

    transform.SetLocalPosition(Vec3(1.0f, 0.0f, 0.0f));
    Tweens::LocalMove(transform, Vec3(0.0f, 2.0f, 0.0f), 0.2f).SetRelative();
    world.StepFrames(2);
    // The end is an offset from the start: (1, 0, 0) + (0, 2, 0).
    EXPECT_EQ(transform.localPosition(), Vec3(1.0f, 2.0f, 0.0f));

    // Fast rotation goes the short way from 0 to 350 degrees: through -5, not 175.
    Tweens::LocalRotate(transform, Vec3(0.0f, 350.0f, 0.0f), 0.2f).SetEase(Ease::Linear);
    world.StepFrames(1);
    // Rotations are compared by the angle between them because 350 and -10 degrees are the same
    // orientation. Halfway to -10 is -5.
    EXPECT_NEAR(Quaternions::Angle(transform.localRotation(), Quaternions::Euler(0, -5, 0)), 0.0f,
                0.05f);
    world.StepFrames(1);
    EXPECT_NEAR(Quaternions::Angle(transform.localRotation(), Quaternions::Euler(0, 350, 0)), 0.0f,
                0.05f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringAStep) {
    float late = 0.0f;
    float created = 0.0f;
    // Declared ahead of the callback that captures them by reference; victim receives its tween
    // only after that callback has been attached.
    Tween victim;
    Tween spawned;
    ValueTo(1.0f, 0.1f).OnComplete([&] {
        victim.Kill();
        spawned =
            Tweens::To<float>([&] { return created; }, [&](float v) { created = v; }, 1.0f, 0.1f);
    });
    // Stepped after the killer, so it dies before it moves in this step.
    victim = Tweens::To<float>([&] { return late; }, [&](float v) { late = v; }, 1.0f, 1.0f);
    world.StepFrames(1);
    EXPECT_EQ(value, 1.0f);
    // Tweens step in creation order, so the killer runs first. Had victim moved at all, late would
    // be 0.1.
    EXPECT_EQ(late, 0.0f);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_EQ(created, 0.0f) << "a tween created during the step waits for the next one";
    world.StepFrames(1);
    EXPECT_EQ(created, 1.0f);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheStepGoesOn) {
    LogCapture log;
    float other = 0.0f;
    ValueTo(1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::To<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.1f);
    // A throwing setter ends its own tween: this one lasts 1 s, so it cannot have finished after a
    // single step.
    Tween failing = Tweens::To<float>(
        [] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    world.StepFrames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad setter"));
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_FALSE(failing.IsActive());
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirWorldIsGone) {
    // Lives outside the inner scope so that the handle outlasts the world it came from.
    Tween tween;
    {
        World other{WorldOptions{.seed = 2, .fixedFrameTime = 0.1f}};
        // Goes through the manager of the second world by name, because the fixture's own world is
        // alive too.
        tween = TweenManager::Of(other)->To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f,
                                                   1.0f);
        other.StepFrames(1);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    // On a dead handle these calls do nothing, and Elapsed reports 0.
    tween.Kill(true);
    tween.Play();
    EXPECT_EQ(tween.Elapsed(), 0.0f);
}

TEST_F(TweenTest, CurveEaseAndElapsedQueries) {
    // The curve rises from 0 to 1 over times 0 to 2. At 0.4 of the tween it is read at time 0.8
    // and gives 0.4, so the value is 2 * 0.4 = 0.8.
    Tween tween = ValueTo(2.0f, 1.0f).SetEase(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f));
    world.StepFrames(4);
    EXPECT_NEAR(value, 0.8f, 1e-4f) << "the curve's time range is scaled to the tween";
    EXPECT_NEAR(tween.Elapsed(), 0.4f, 1e-5f);
    EXPECT_NEAR(tween.ElapsedPercentage(), 0.4f, 1e-5f);
    tween.Pause();
    world.StepFrames(3);
    EXPECT_NEAR(value, 0.8f, 1e-4f);
    tween.Play();
    // The three paused frames do not count: elapsed time goes from 0.4 to 0.5, giving 1.0.
    world.StepFrames(1);
    EXPECT_NEAR(value, 1.0f, 1e-4f);
}

}  // namespace
