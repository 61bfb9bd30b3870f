/*
 * Checks which animation events reach the receivers on an object, how often and in what order. A
 * clip with events is played by an animator, and EventRecorder components write down the calls.
 * Time is moved mostly by calling Evaluate directly, so a test can choose steps that land on an
 * event, span several loops or run backwards. Where a test clears the recorder between steps, the
 * later list covers just the last span of time.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AnimTestRig.hpp"
#include "engine/core/Log.hpp"

using namespace engine;
using anim_test::EventRecorder;
using anim_test::Rig;

namespace {

using Calls = std::vector<std::string>;

// A one-second clip with events at its start, middle and end, added out of order on purpose. The
// events go in before Start hands the controller to the animator. The loop flag decides whether
// the clip wraps or holds.
struct EventRig : Rig {
    EventRecorder* recorder = root.AddComponent<EventRecorder>();
    AnimationClip* clip = nullptr;
    explicit EventRig(bool loop) {
        clip = Clip("Steps", 1.0f, loop, 0.0f);
        clip->AddEvent({0.5f, "Mid", "", 0, 0, {}});
        clip->AddEvent({0.0f, "Start", "", 0, 0, {}});
        clip->AddEvent({1.0f, "End", "", 0, 0, {}});
        Base().AddState("Steps", clip);
        Start();
    }
};

TEST(AnimatorEventsTest, LoopingClipFiresEachEventOncePerPass) {
    EventRig rig(true);
    for (int i = 0; i < 8; ++i) {
        rig.animator->Evaluate(0.25f);  // two whole loops
    }
    // The eighth step ends exactly on 2.0. There the End of the second pass and the Start of the
    // third fall together, so the list closes with a third Start and no third Mid.
    EXPECT_EQ(rig.recorder->calls, (Calls{"Start", "Mid", "End", "Start", "Mid", "End", "Start"}));
}

TEST(AnimatorEventsTest, OneLongStepFiresEverythingItSpansInTimeOrder) {
    EventRig rig(true);
    rig.animator->Evaluate(0.4f);
    // Drops the Start fired at time 0, so that the next list holds just what the long step fires.
    rig.recorder->calls.clear();
    rig.animator->Evaluate(1.7f);  // 0.4 -> 2.1 over two wraps
    // The step meets 0.5, then 1.0 where End comes before the next pass's Start, then 1.5, then
    // 2.0 with End and Start again: six calls.
    EXPECT_EQ(rig.recorder->calls, (Calls{"Mid", "End", "Start", "Mid", "End", "Start"}));
    rig.recorder->calls.clear();
    rig.animator->Evaluate(0.0f);  // no time passed, nothing again
    rig.animator->Evaluate(0.3f);  // 2.1 -> 2.4
    EXPECT_TRUE(rig.recorder->calls.empty());
}

TEST(AnimatorEventsTest, NonLoopingClipFiresOnceAndNotAgainWhileHolding) {
    EventRig rig(false);
    rig.world.StepFrames(12);  // 3 s
    EXPECT_EQ(rig.recorder->calls, (Calls{"Start", "Mid", "End"}));
    // The explicit time is what makes this a restart, since Play without one leaves a running
    // state where it is.
    rig.animator->Play("Steps", 0, 0.0f);  // a restart is a new pass
    rig.animator->Evaluate(0.6f);
    EXPECT_EQ(rig.recorder->calls, (Calls{"Start", "Mid", "End", "Start", "Mid"}));
}

TEST(AnimatorEventsTest, PausedAnimatorFiresNothingAndResumesWhereItWas) {
    EventRig rig(true);
    rig.animator->SetSpeed(0.0f);
    rig.animator->Evaluate(2.0f);
    // Even the event at time 0 is held back while the speed is 0. It fires with the first step
    // that moves.
    EXPECT_TRUE(rig.recorder->calls.empty());
    rig.animator->SetSpeed(1.0f);
    rig.animator->Evaluate(0.5f);
    EXPECT_EQ(rig.recorder->calls, (Calls{"Start", "Mid"}));
}

TEST(AnimatorEventsTest, PlayingBackwardsFiresInReverse) {
    EventRig rig(true);
    rig.animator->Evaluate(0.75f);
    rig.recorder->calls.clear();
    rig.animator->SetSpeed(-1.0f);
    rig.animator->Evaluate(1.0f);  // 0.75 -> -0.25
    // Going down from 0.75 meets Mid at 0.5 and Start at 0, then wraps to End at 1.0. It stops at
    // 0.75 of the earlier pass, before that pass's Mid.
    EXPECT_EQ(rig.recorder->calls, (Calls{"Mid", "Start", "End"}));
}

struct Thrower : Component, IAnimationEventReceiver {
    void OnAnimationEvent(const AnimationEvent&) override { throw std::runtime_error("boom"); }
};
// A component that does not implement the receiver interface, so delivery has to pass it by.
struct Bystander : Component {};

TEST(AnimatorEventsTest, EveryReceiverOnTheObjectGetsTheArgumentsAndAThrowStaysContained) {
    Rig rig;
    // Its exception must not keep the event from the recorders added after it.
    auto* thrower = rig.root.AddComponent<Thrower>();
    (void)thrower;
    rig.root.AddComponent<Bystander>();
    auto* first = rig.root.AddComponent<EventRecorder>();
    auto* second = rig.root.AddComponent<EventRecorder>();
    second->SetEnabled(false);  // disabled components hear events too, as in Unity
    // Sits on a child object. Events go to the animator's own object, so this one must stay empty.
    auto* elsewhere = rig.hips.AddComponent<EventRecorder>();
    auto data = std::make_unique<DataAsset>("HitData");
    AnimationClip* clip = rig.Clip("Punch", 1.0f, false, 0.0f);
    clip->AddEvent({0.25f, "OnHit", "left", 1.5f, 3, data.get()});
    rig.Base().AddState("Punch", clip);
    rig.Start();

    LogCapture log;
    rig.animator->Evaluate(0.5f);
    ASSERT_EQ(first->received.size(), 1u);
    const AnimationEvent& e = first->received[0];
    EXPECT_EQ(e.functionName, "OnHit");
    EXPECT_EQ(e.stringParameter, "left");
    EXPECT_FLOAT_EQ(e.floatParameter, 1.5f);
    EXPECT_EQ(e.intParameter, 3);
    EXPECT_EQ(e.objectReferenceParameter.Get(), data.get());
    EXPECT_EQ(second->calls, Calls{"OnHit"});
    EXPECT_TRUE(elsewhere->calls.empty());
    // The exception ends up in the log as an error with the component's type name and the
    // exception's text.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Thrower.OnAnimationEvent: boom"));
}

TEST(AnimatorEventsTest, BothStatesOfACrossFadeFireTheirEvents) {
    Rig rig;
    auto* recorder = rig.root.AddComponent<EventRecorder>();
    AnimationClip* a = rig.Clip("A", 1.0f, true, 0.0f);
    a->AddEvent({0.75f, "FromA", "", 0, 0, {}});
    AnimationClip* b = rig.Clip("B", 1.0f, true, 0.0f);
    b->AddEvent({0.0f, "StartB", "", 0, 0, {}});
    rig.Base().AddState("A", a);
    rig.Base().AddState("B", b);
    rig.Start();
    rig.animator->Evaluate(0.5f);
    rig.animator->CrossFadeInFixedTime("B", 0.5f);
    // A runs from 0.5 to 0.8 and passes its event at 0.75, while B starts at 0 and fires at once.
    // The 0.5 s fade is still under way, so both states are live, and the source's event comes
    // first.
    rig.animator->Evaluate(0.3f);
    EXPECT_EQ(recorder->calls, (Calls{"FromA", "StartB"}));
}

}  // namespace
