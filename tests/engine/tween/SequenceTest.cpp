/*
 * Steps a world in 0.1 s frames and checks how sequences lay out and play nested tweens, intervals
 * and callbacks. Sequences are built first and then advanced through StepFrames, so expected
 * values can be read off as elapsed time over duration. Further tests cover loops, killing and
 * completing, rejected items, destroyed targets and awaiting from a routine. Building has to come
 * before the first step, because a sequence refuses changes once it has played.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestWorld.hpp"
#include "engine/core/Log.hpp"

using namespace engine;
using engine::testing::TweenTestWorld;

namespace {

class SequenceTest : public TweenTestWorld {
protected:
    Vec3 position() const { return transform.localPosition(); }
    // Linear replaces the default OutQuad, so a tween's value is simply its share of elapsed time.
    // Any axis other than 0 or 1 means z.
    Tween AxisTo(int axis, float end, float duration) {
        Tween tween = axis == 0   ? Tweens::LocalMoveX(transform, end, duration)
                      : axis == 1 ? Tweens::LocalMoveY(transform, end, duration)
                                  : Tweens::LocalMoveZ(transform, end, duration);
        return tween.SetEase(Ease::Linear);
    }
    std::int64_t frame() const { return world.time().frameCount(); }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbackPlaceItemsOnOneTimeline) {
    std::vector<std::int64_t> calls;
    int completed = 0;
    Sequence sequence = Tweens::Sequence();
    // Join starts with the item appended last, at 0, and being longer it moves the end from 0.2 to
    // 0.4. Insert ends at 0.3, inside the timeline, so it adds nothing to the length.
    sequence
        .Append(AxisTo(0, 1.0f, 0.2f))  // x over [0, 0.2]
        .Join(AxisTo(1, 1.0f, 0.4f))    // y over [0, 0.4]
        .AppendInterval(0.2f)           // to 0.6
        .AppendCallback([&] { calls.push_back(frame()); })
        .Insert(0.1f, AxisTo(2, 1.0f, 0.2f))  // z over [0.1, 0.3]
        .InsertCallback(0.0f, [&] { calls.push_back(frame()); })
        .OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.6f);

    // One row per 0.1 s frame. At frame 2 (0.2 s) x is done, y is at 0.2 / 0.4 = 0.5 and z, which
    // began at 0.1, is at 0.1 / 0.2 = 0.5.
    const std::vector<Vec3> expected{
        {0.5f, 0.25f, 0.0f}, {1.0f, 0.5f, 0.5f}, {1.0f, 0.75f, 1.0f},
        {1.0f, 1.0f, 1.0f},  {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        world.StepFrames(1);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(position()[axis], expected[i][axis], 1e-4f)
                << "frame " << i + 1 << " axis " << axis;
        }
    }
    // The callback at 0 runs in the first step, not at creation; the one at 0.6 s runs in frame 6,
    // the same frame that completes the sequence.
    EXPECT_EQ(calls, (std::vector<std::int64_t>{1, 6}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, NestedTweensReadTheirStartWhenReachedAndAreNotSteppedAlone) {
    Tween first = AxisTo(0, 1.0f, 0.2f);
    Tween second = AxisTo(0, 3.0f, 0.2f);
    Sequence sequence = Tweens::Sequence().PrependInterval(0.1f);
    // Prepending shifts what is already there, so the two intervals add up to 0.2 s of lead-in,
    // and the tweens run over [0.2, 0.4] and [0.4, 0.6].
    sequence.Append(first).Append(second).PrependInterval(0.1f);
    world.StepFrames(2);
    EXPECT_EQ(position().x, 0.0f) << "the sequence holds its tweens back for 0.2 s";
    world.StepFrames(2);
    EXPECT_NEAR(position().x, 1.0f, 1e-4f);
    // Halfway from 1 to 3. Had the second tween read its start at creation, when x was 0, it would
    // show 1.5 here.
    world.StepFrames(1);
    EXPECT_NEAR(position().x, 2.0f, 1e-4f) << "the second tween starts from where the first ended";
    {
        LogCapture log;
        // A nested tween cannot be killed on its own: the call only logs a warning, and the tween
        // still reaches 3 in the next step.
        second.Kill();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "belongs to a sequence"));
    }
    EXPECT_TRUE(second.IsActive());
    world.StepFrames(1);
    EXPECT_EQ(position().x, 3.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(first.IsActive()) << "nested tweens die with their sequence";
}

TEST_F(SequenceTest, RestartLoopsReplayTheCallbacksAndYoyoPlaysBackwards) {
    int calls = 0;
    int steps = 0;
    Sequence restart = Tweens::Sequence();
    restart.Append(AxisTo(0, 1.0f, 0.2f))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    // Frame 3 is 0.1 s into the second 0.2 s loop, hence 0.5. Frame 6 ends the third loop and
    // stays at 1 instead of wrapping to 0.
    world.StepFrames(3);
    EXPECT_NEAR(position().x, 0.5f, 1e-4f);
    world.StepFrames(3);
    EXPECT_EQ(position().x, 1.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);

    transform.SetLocalPosition(Vec3(0.0f));
    Sequence yoyo = Tweens::Sequence();
    yoyo.Append(AxisTo(1, 1.0f, 0.2f)).AppendInterval(0.2f).SetLoops(2, LoopType::Yoyo);
    // A loop lasts 0.4 s, a 0.2 s ramp and a 0.2 s hold. Played backwards the hold comes first, so
    // y stays at 1 through frame 6 and falls in frames 7 and 8.
    const float expected[] = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        world.StepFrames(1);
        EXPECT_NEAR(position().y, expected[i], 1e-4f) << "frame " << i + 1;
    }
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(SequenceTest, KillAndCompleteActOnTheWholeSequence) {
    int callbacks = 0;
    Sequence killed = Tweens::Sequence();
    Tween nested = AxisTo(0, 1.0f, 1.0f);
    killed.Append(nested).AppendCallback([&] { ++callbacks; });
    world.StepFrames(2);
    // Kill freezes x at 0.2 and takes the nested tween along; the trailing callback is never
    // reached.
    killed.Kill();
    world.StepFrames(10);
    EXPECT_NEAR(position().x, 0.2f, 1e-4f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(nested.IsActive());

    Sequence completed = Tweens::Sequence();
    completed.Append(AxisTo(1, 1.0f, 1.0f)).Append(AxisTo(2, 1.0f, 1.0f)).AppendCallback([&] {
        ++callbacks;
    });
    world.StepFrames(1);
    // Only 0.1 s of 2 s has played, so the z tween has not begun. Complete still carries it to its
    // end and runs the callback.
    completed.Complete();
    EXPECT_EQ(position().y, 1.0f);
    EXPECT_EQ(position().z, 1.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(completed.IsActive());
}

TEST_F(SequenceTest, ASequenceIsLockedOnceItPlaysAndRejectsBadItems) {
    LogCapture log;
    Sequence sequence = Tweens::Sequence();
    sequence.Append(AxisTo(0, 1.0f, 0.5f));
    Tween started = AxisTo(1, 1.0f, 0.5f);
    world.StepFrames(1);
    Sequence other = Tweens::Sequence();
    other.Append(started);  // has played already
    other.Append(other);    // itself
    other.Append(Tween());  // empty handle
    // Counted before the AppendInterval below, which logs a warning of its own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    sequence.AppendInterval(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot change once it has started"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    EXPECT_TRUE(started.IsActive()) << "a rejected tween plays on its own";
}

TEST_F(SequenceTest, ANestedTweenWhoseObjectIsDestroyedDropsOutAndTheSequencePlaysOn) {
    GameObject& doomed = world.CreateGameObject("doomed");
    int completed = 0;
    Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::LocalMove(doomed.transform(), Vec3(1.0f), 0.4f))
        .Join(ValueTo(1.0f, 0.4f))
        .OnComplete([&] { ++completed; });
    world.StepFrames(1);
    // The remaining ValueTo does not depend on the doomed object, so it still fills the 0.4 s and
    // the sequence completes in frame 4.
    world.Destroy(doomed);
    world.StepFrames(3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completed, 1);
}

// Gives the test something to call StartRoutine on.
struct Host : Component {};

TEST_F(SequenceTest, ARoutineCanAwaitASequenceAndAnEmptyOneCompletesOnTheNextStep) {
    Host* host = object.AddComponent<Host>();
    std::int64_t resumedOn = -1;
    Sequence sequence = Tweens::Sequence();
    sequence.AppendInterval(0.3f);
    // The closure is kept in a variable because a coroutine lambda reaches its captures through
    // the closure object, which must outlive the routine.
    auto routine = [&]() -> Routine {
        co_await sequence.WaitForCompletion();
        resumedOn = frame();
    };
    host->StartRoutine(routine());
    int emptyDone = 0;
    // The handle is dropped at once, yet the sequence still runs. Completing in the next step, not
    // at creation, leaves time to attach OnComplete.
    Tweens::Sequence().OnComplete([&] { ++emptyDone; });
    EXPECT_EQ(emptyDone, 0);
    world.StepFrames(1);
    EXPECT_EQ(emptyDone, 1);
    world.StepFrames(2);
    EXPECT_EQ(resumedOn, 3) << "resumed on the frame the sequence completed";
}

}  // namespace
