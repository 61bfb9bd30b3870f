/*
 * Drives an animator through small controllers and checks states, transitions, parameters, poses
 * and error reports. A typical test builds clips, states and transitions on the rig's controller,
 * calls Start to hand it to the animator, then moves time with Evaluate or with world frames.
 * Results are read from the state info and from the x position of the Hips bone, which the rig's
 * clips hold constant or move in a straight line. Constant poses show which state is playing or
 * how far a fade has come; moving ones show clip time.
 */
#include <gtest/gtest.h>

#include "AnimTestRig.hpp"
#include "engine/anim/AnimatorSystem.hpp"
#include "engine/anim/IBlendShapeTarget.hpp"
#include "engine/core/Log.hpp"

using namespace engine;
using anim_test::Rig;

namespace {

TEST(AnimatorStateMachineTest, DefaultStatePlaysFromTheFirstFrameAndLoops) {
    Rig rig;
    auto& base = rig.Base();
    base.AddState("Idle", rig.Clip("IdleClip", 1.0f, false, 5.0f));
    base.AddState("Walk", rig.Clip("WalkClip", 1.0f, true, 1.0f, true));
    // Idle was added first, so playing Walk shows that the named default wins over the order of
    // adding. Tests that leave the name out start in the first state added.
    base.defaultState = "Walk";
    rig.Start();

    rig.world.StepFrames(1);  // the animator ticks itself in Update when there is no system
    EXPECT_TRUE(rig.Current().IsName("Walk"));
    // The clip moves x from 0 to 1 in 1 s, so x equals the time within the loop. The first frame
    // already counts its 0.25 s.
    EXPECT_FLOAT_EQ(rig.HipsX(), 0.25f);
    rig.world.StepFrames(4);  // 1.25 s: a quarter into the second loop
    // Normalized time keeps counting across loops, giving 1.25, while the pose uses just the part
    // within the loop, 0.25.
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 1.25f);
    EXPECT_FLOAT_EQ(rig.HipsX(), 0.25f);
    EXPECT_TRUE(rig.Current().loop);
}

TEST(AnimatorStateMachineTest, NonLoopingStateHoldsItsLastPoseWhileTimeGoesOn) {
    Rig rig;
    rig.Base().AddState("Jump", rig.Clip("JumpClip", 1.0f, false, 2.0f, true));
    rig.Start();
    rig.animator->Evaluate(1.5f);
    EXPECT_FLOAT_EQ(rig.HipsX(), 2.0f);
    // The pose stops at the last key, but the time does not: 1.5 s of a 1 s clip reads 1.5. Code
    // waiting for a clip to end can compare against 1.
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 1.5f);
    EXPECT_FALSE(rig.Current().loop);
}

TEST(AnimatorStateMachineTest, TriggerTakesItsTransitionOnceAndIsUsedUp) {
    Rig rig;
    rig.controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    auto& base = rig.Base();
    base.AddState("Idle", rig.Clip("IdleClip", 1.0f, true, 0.0f));
    base.AddState("Jump", rig.Clip("JumpClip", 1.0f, false, 3.0f));
    // AddCondition hands back the transition, so the duration can be set in the same statement. A
    // duration of 0 makes the change complete within one Evaluate, with no fade.
    base.AddTransition("Idle", "Jump").AddCondition(AnimatorConditionMode::If, 0, "Jump").duration =
        0.0f;
    auto& back = base.AddTransition("Jump", "Idle");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    back.duration = 0.0f;
    rig.Start();

    rig.animator->Evaluate(0.25f);
    EXPECT_TRUE(rig.Current().IsName("Idle"));
    rig.animator->SetTrigger("Jump");
    // GetBool also reads triggers, which lets the test see whether one is still waiting.
    EXPECT_TRUE(rig.animator->GetBool("Jump"));
    rig.animator->Evaluate(0.25f);
    EXPECT_TRUE(rig.Current().IsName("Jump"));
    EXPECT_FALSE(rig.animator->GetBool("Jump"));
    // A step of no time leaves Jump at its start, so the 1.0 s added below brings it exactly to
    // its exit time.
    rig.animator->Evaluate(0.0f);
    EXPECT_FLOAT_EQ(rig.HipsX(), 3.0f);
    rig.animator->Evaluate(1.0f);  // exit time back to Idle, and no second jump
    EXPECT_TRUE(rig.Current().IsName("Idle"));
    // Gives Idle a further second. Had the trigger survived its first use, the state would be Jump
    // again.
    rig.animator->Evaluate(1.0f);
    EXPECT_TRUE(rig.Current().IsName("Idle"));
}

TEST(AnimatorStateMachineTest, TriggerWaitsUntilATransitionUsesIt) {
    Rig rig;
    rig.controller->AddParameter("Hit", AnimatorControllerParameterType::Trigger);
    auto& base = rig.Base();
    base.AddState("Busy", rig.Clip("BusyClip", 1.0f, false, 0.0f));
    base.AddState("Idle", rig.Clip("IdleClip", 1.0f, true, 0.0f));
    base.AddState("Hit", rig.Clip("HitClip", 1.0f, false, 0.0f));
    auto& done = base.AddTransition("Busy", "Idle");
    done.hasExitTime = true;
    // The duration is left at its default, a quarter of the 1 s source clip, so this exit fades
    // for 0.25 s.
    done.exitTime = 1.0f;
    base.AddTransition("Idle", "Hit").AddCondition(AnimatorConditionMode::If, 0, "Hit").duration =
        0;
    rig.Start();

    rig.animator->SetTrigger("Hit");
    rig.animator->Evaluate(0.5f);  // Busy has no use for it
    EXPECT_TRUE(rig.animator->GetBool("Hit"));
    rig.animator->Evaluate(0.75f);  // exit to Idle (0.25 s transition under way)
    // The fade ends inside this step, and Idle's own transition is then tried in the same
    // Evaluate, so the state is already Hit afterwards.
    rig.animator->Evaluate(0.5f);   // into Idle; now the trigger fires
    EXPECT_TRUE(rig.Current().IsName("Hit"));
    EXPECT_FALSE(rig.animator->GetBool("Hit"));
    rig.animator->ResetTrigger("Hit");  // resetting an unset trigger is harmless
}

TEST(AnimatorStateMachineTest, ConditionsCompareParametersAsUnityDoes) {
    // One row of the table: a transition from A to B guarded by a single condition, the value
    // written to its parameter, and whether B should be reached.
    struct Case {
        AnimatorControllerParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        // Kept as a float for the three types used here: a bool is set when it is not 0, and an
        // int is cast.
        float value;  // written with the setter of the type
        bool moves;
    };
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    // Greater and Less are strict, so 0.5 against a threshold of 0.5 does not move. For If and
    // IfNot the threshold is left at 0 and the value alone decides.
    const Case cases[] = {
        {T::Bool, M::If, 0, 1, true},
        {T::Bool, M::If, 0, 0, false},
        {T::Bool, M::IfNot, 0, 0, true},
        {T::Bool, M::IfNot, 0, 1, false},
        {T::Float, M::Greater, 0.5f, 0.6f, true},
        {T::Float, M::Greater, 0.5f, 0.5f, false},
        {T::Float, M::Less, 0.5f, 0.4f, true},
        {T::Float, M::Less, 0.5f, 0.5f, false},
        {T::Int, M::Equals, 2, 2, true},
        {T::Int, M::Equals, 2, 3, false},
        {T::Int, M::NotEqual, 2, 3, true},
        {T::Int, M::Greater, 2, 2, false},
        {T::Int, M::Less, 2, 1, true},
    };
    for (const Case& c : cases) {
        // A fresh rig for each row, so that no state or parameter carries over from the row
        // before.
        Rig rig;
        rig.controller->AddParameter("P", c.type);
        auto& base = rig.Base();
        base.AddState("A", rig.Clip("AClip", 1.0f, true, 0.0f));
        base.AddState("B", rig.Clip("BClip", 1.0f, true, 1.0f));
        base.AddTransition("A", "B").AddCondition(c.mode, c.threshold, "P").duration = 0;
        rig.Start();
        // The setter has to match the parameter's type, because a mismatched one is reported and
        // ignored, and the row would then test the default value.
        switch (c.type) {
            case T::Bool:
                rig.animator->SetBool("P", c.value != 0);
                break;
            case T::Float:
                rig.animator->SetFloat("P", c.value);
                break;
            default:
                rig.animator->SetInteger("P", static_cast<int>(c.value));
        }
        rig.animator->Evaluate(0.1f);
        EXPECT_EQ(rig.Current().IsName("B"), c.moves)
            << ToString(c.type) << " " << ToString(c.mode) << " " << c.value;
        // Makes sure that a row expected to stay in A did so because of the comparison, and not
        // because the controller rejected the condition.
        ASSERT_TRUE(rig.animator->runtimeAnimatorController()->problems().empty());
    }
}

TEST(AnimatorStateMachineTest, BoolTransitionsGoBothWaysAndSettle) {
    Rig rig;
    rig.controller->AddParameter("IsWalk", AnimatorControllerParameterType::Bool);
    auto& base = rig.Base();
    base.AddState("Idle", rig.Clip("IdleClip", 1.0f, true, 0.0f));
    base.AddState("Walk", rig.Clip("WalkClip", 1.0f, true, 1.0f));
    // No duration is set in either direction, so both use the default of a quarter of the source's
    // length.
    base.AddTransition("Idle", "Walk").AddCondition(AnimatorConditionMode::If, 0, "IsWalk");
    base.AddTransition("Walk", "Idle").AddCondition(AnimatorConditionMode::IfNot, 0, "IsWalk");
    rig.Start();

    rig.animator->SetBool("IsWalk", true);
    rig.animator->Evaluate(0.1f);  // starts a 0.25 x 1 s transition
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    // Longer than the 0.25 s fade, so the transition finishes within this step.
    rig.animator->Evaluate(0.3f);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(rig.Current().IsName("Walk"));
    EXPECT_TRUE(rig.animator->GetBool("IsWalk"));  // a bool stays set
    // The bool is still true, so the IfNot condition on the way back does not hold and Walk stays
    // put.
    rig.animator->Evaluate(1.0f);
    EXPECT_TRUE(rig.Current().IsName("Walk"));
    rig.animator->SetBool("IsWalk", false);
    rig.animator->Evaluate(0.1f);
    // While the fade runs, Walk is still the current state, and the target is found through the
    // next-state info.
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
}

// The exit time is a moment that has to be passed, not a threshold that stays open. With 0.5 in a
// looping clip the moments are 0.5, 1.5 and so on, and the condition must hold in the step that
// passes one.
TEST(AnimatorStateMachineTest, ExitTimeIsTriedAtTheExitTimeOfEachLoop) {
    Rig rig;
    rig.controller->AddParameter("Go", AnimatorControllerParameterType::Bool);
    auto& base = rig.Base();
    base.AddState("A", rig.Clip("AClip", 1.0f, true, 0.0f));
    base.AddState("B", rig.Clip("BClip", 1.0f, true, 1.0f));
    auto& t = base.AddTransition("A", "B");
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    t.duration = 0.0f;
    // With both an exit time and a condition, the transition needs the two together.
    t.AddCondition(AnimatorConditionMode::If, 0, "Go");
    rig.Start();

    rig.animator->Evaluate(0.75f);  // passed 0.5 without the condition
    rig.animator->SetBool("Go", true);
    // This step covers 0.75 to 1.25, which contains neither 0.5 nor 1.5.
    rig.animator->Evaluate(0.5f);  // 1.25: condition holds, but exit time is not passed
    EXPECT_TRUE(rig.Current().IsName("A"));
    rig.animator->Evaluate(0.25f);  // 1.5: the next loop's exit time
    EXPECT_TRUE(rig.Current().IsName("B"));
}

TEST(AnimatorStateMachineTest, ExitTimeAloneLeavesAtThatTime) {
    Rig rig;
    auto& base = rig.Base();
    base.AddState("A", rig.Clip("AClip", 2.0f, false, 0.0f));
    base.AddState("B", rig.Clip("BClip", 1.0f, true, 1.0f));
    auto& t = base.AddTransition("A", "B");
    t.hasExitTime = true;
    t.exitTime = 0.75f;  // 1.5 s into a 2 s clip
    t.duration = 0.0f;
    rig.Start();
    // 1.25 s of 2 s is 0.625, short of 0.75. The next step reaches exactly 0.75, which is enough
    // to leave.
    rig.animator->Evaluate(1.25f);
    EXPECT_TRUE(rig.Current().IsName("A"));
    rig.animator->Evaluate(0.25f);
    EXPECT_TRUE(rig.Current().IsName("B"));
}

// Three states with a transition to Hit that may start from whichever one is playing. The flag
// decides whether Hit may also be entered again from itself. Idle comes first and is therefore the
// starting state.
struct AnyStateRig : Rig {
    explicit AnyStateRig(bool toSelf) {
        controller->AddParameter("Hit", AnimatorControllerParameterType::Trigger);
        auto& base = Base();
        base.AddState("Idle", Clip("IdleClip", 1.0f, true, 0.0f));
        base.AddState("Run", Clip("RunClip", 1.0f, true, 0.0f));
        base.AddState("Hit", Clip("HitClip", 1.0f, false, 1.0f));
        auto& any = base.AddAnyStateTransition("Hit");
        any.AddCondition(AnimatorConditionMode::If, 0, "Hit");
        any.duration = 0.0f;
        any.canTransitionToSelf = toSelf;
        Start();
    }
};

TEST(AnimatorStateMachineTest, AnyStateTransitionLeavesWhateverPlays) {
    AnyStateRig rig(false);
    rig.animator->Play("Run");
    rig.animator->Evaluate(0.25f);
    rig.animator->SetTrigger("Hit");
    rig.animator->Evaluate(0.25f);
    EXPECT_TRUE(rig.Current().IsName("Hit"));
    EXPECT_FALSE(rig.animator->GetBool("Hit"));

    // Takes Hit from 0 to 0.25, so that a restart would show in the time read below.
    rig.animator->Evaluate(0.25f);
    rig.animator->SetTrigger("Hit");  // already in Hit: not to itself, so the trigger waits
    rig.animator->Evaluate(0.25f);
    // 0.25 plus 0.25: the state ran on and was not restarted.
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);
    EXPECT_TRUE(rig.animator->GetBool("Hit"));
}

TEST(AnimatorStateMachineTest, AnyStateTransitionToSelfRestartsTheState) {
    AnyStateRig rig(true);
    rig.animator->SetTrigger("Hit");
    rig.animator->Evaluate(0.25f);
    // Hit was entered at time 0 by the step before, so it now stands at 0.5 of its 1 s clip.
    rig.animator->Evaluate(0.5f);
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);
    rig.animator->SetTrigger("Hit");
    rig.animator->Evaluate(0.25f);
    EXPECT_TRUE(rig.Current().IsName("Hit"));
    // Entering again puts the state back to 0, and the 0.25 s of the step that took the transition
    // is not added.
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.0f);
}

TEST(AnimatorStateMachineTest, CrossFadeBlendsAndReportsTheNextState) {
    Rig rig;
    auto& base = rig.Base();
    base.AddState("Idle", rig.Clip("IdleClip", 2.0f, true, 0.0f));
    base.AddState("Run", rig.Clip("RunClip", 1.0f, true, 2.0f));
    rig.Start();
    rig.animator->Evaluate(0.5f);

    rig.animator->CrossFade("Run", 0.5f);  // half of Idle's 2 s: one second
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    rig.animator->Evaluate(0.5f);
    // Half of the one-second fade is done, so x is half way from Idle's 0 to Run's 2.
    EXPECT_NEAR(rig.HipsX(), 1.0f, 1e-5f);
    EXPECT_TRUE(rig.Current().IsName("Idle"));
    EXPECT_TRUE(rig.animator->GetNextAnimatorStateInfo(0).IsName("Run"));
    // The target plays from the start of the fade: 0.5 s of its 1 s clip.
    EXPECT_FLOAT_EQ(rig.animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(rig.animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(rig.animator->GetAnimatorTransitionInfo(0).duration, 1.0f);

    rig.animator->Evaluate(0.5f);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    EXPECT_TRUE(rig.Current().IsName("Run"));
    // Once the fade is over there is no next state, which the info shows as a hash of 0.
    EXPECT_EQ(rig.animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_FLOAT_EQ(rig.HipsX(), 2.0f);

    // Here the duration is in seconds. After 0.25 s of 0.5 s the blend from Run's 2 to Idle's 0 is
    // at 1.
    rig.animator->CrossFadeInFixedTime("Idle", 0.5f);
    rig.animator->Evaluate(0.25f);
    EXPECT_NEAR(rig.HipsX(), 1.0f, 1e-5f);
}

TEST(AnimatorStateMachineTest, AuthoredTransitionDurationIsAFractionOfTheSourceUnlessFixed) {
    for (bool fixed : {false, true}) {
        Rig rig;
        rig.controller->AddParameter("Go", AnimatorControllerParameterType::Trigger);
        auto& base = rig.Base();
        base.AddState("Idle", rig.Clip("IdleClip", 4.0f, true, 0.0f));
        base.AddState("Run", rig.Clip("RunClip", 1.0f, true, 2.0f));
        auto& t = base.AddTransition("Idle", "Run");
        t.AddCondition(AnimatorConditionMode::If, 0, "Go");
        t.duration = 0.25f;
        t.fixedDuration = fixed;
        rig.Start();
        rig.animator->SetTrigger("Go");
        // Takes the transition without using up time, so that the 0.125 s below belongs wholly to
        // the fade.
        rig.animator->Evaluate(0.0f);
        // Over a fade of 1 s this is a weight of 0.125, so x is 0.25. Over 0.25 s it is 0.5, so x
        // is 1.
        rig.animator->Evaluate(0.125f);
        // 0.25 of 4 s is 1 s; fixed, 0.25 s.
        EXPECT_NEAR(rig.HipsX(), fixed ? 1.0f : 0.25f, 1e-5f) << fixed;
    }
}

TEST(AnimatorStateMachineTest, SpeedZeroPausesAndSpeedsMultiply) {
    Rig rig;
    rig.controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
    // A Float parameter otherwise starts at 0, and as a speed factor that would hold the state
    // still.
    rig.controller->FindParameter("Speed")->defaultFloat = 1.0f;
    // The clip moves x from 0 to 4 in 4 s, so x reads directly as seconds of clip time.
    auto& run = rig.Base().AddState("Run", rig.Clip("RunClip", 4.0f, true, 4.0f, true));
    run.speed = 2.0f;
    run.speedParameter = "Speed";
    rig.Start();

    rig.animator->Evaluate(0.25f);  // state speed 2
    EXPECT_FLOAT_EQ(rig.HipsX(), 0.5f);
    rig.animator->SetSpeed(0.0f);
    rig.animator->Evaluate(1.0f);
    EXPECT_FLOAT_EQ(rig.HipsX(), 0.5f);
    // 0.5 s of 4 s. The full second evaluated at speed 0 added nothing.
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.125f);
    rig.animator->SetSpeed(1.0f);
    rig.animator->SetFloat("Speed", 0.5f);
    rig.animator->Evaluate(1.0f);  // 2 x 0.5
    // The step adds 1 s x 2 x 0.5 = 1 s of clip time to the 0.5 s already played.
    EXPECT_FLOAT_EQ(rig.HipsX(), 1.5f);
    // Reports the parameter's factor alone, without the state's own speed of 2. The length below
    // stays that of the clip, whatever the speeds.
    EXPECT_FLOAT_EQ(rig.Current().speedMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(rig.Current().length, 4.0f);
}

TEST(AnimatorStateMachineTest, PlayKeepsARunningStateUnlessGivenATime) {
    Rig rig;
    auto& base = rig.Base();
    base.AddState("Idle", rig.Clip("IdleClip", 1.0f, true, 0.0f));
    base.AddState("Run", rig.Clip("RunClip", 1.0f, true, 1.0f, true));
    rig.Start();
    rig.animator->Play("Run");
    EXPECT_TRUE(rig.Current().IsName("Run"));  // at once
    rig.animator->Evaluate(0.5f);
    // Run is already playing and no time is given, so the call leaves it at 0.5. With an explicit
    // time, as in the next call, it jumps.
    rig.animator->Play("Run");
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);
    rig.animator->Play("Run", 0, 0.25f);
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.25f);
    // States can also be addressed by hash, here that of the full path made of layer and state
    // name.
    rig.animator->Play(Animator::StringToHash("Base Layer.Idle"), 0, 0.0f);
    EXPECT_TRUE(rig.Current().IsName("Idle"));

    LogCapture log;
    rig.animator->Play("Nowhere");
    // The repeated call must not add a second warning, and the current state stays as it was.
    rig.animator->Play("Nowhere");
    EXPECT_TRUE(rig.Current().IsName("Idle"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(AnimatorStateMachineTest, StateInfoCarriesHashesOfNameFullPathAndTag) {
    Rig rig;
    rig.Base().AddState("Idle", rig.Clip("IdleClip", 2.0f, true, 0.0f)).tag = "Calm";
    rig.Start();
    const AnimatorStateInfo info = rig.Current();
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_TRUE(info.IsTag("Calm"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_EQ(rig.animator->GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(rig.animator->GetLayerName(0), "Base Layer");
    EXPECT_TRUE(rig.animator->HasState(0, Animator::StringToHash("Idle")));
    // A layer index past the end gives an empty info with hash 0, so a caller can ask without
    // checking the index first.
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo(5).shortNameHash, 0);
}

TEST(AnimatorStateMachineTest, UpperLayerOverridesTheBonesItAnimatesByItsWeight) {
    Rig rig;
    auto& base = rig.Base();
    AnimationClip* walk = rig.Clip("WalkClip", 1.0f, true, 1.0f);
    // Gives the base layer a bone that the upper one has no keys for. It must keep its full value
    // of 3, however heavy the upper layer is.
    walk->AddPositionKey("Head", 0.0f, {0, 3, 0});
    base.AddState("Walk", walk);
    auto& upper = rig.controller->AddLayer("Arms");
    upper.defaultWeight = 0.5f;
    upper.AddState("Wave", rig.Clip("WaveClip", 1.0f, true, 5.0f));
    rig.Start();
    rig.animator->Evaluate(0.1f);
    EXPECT_FLOAT_EQ(rig.HipsX(), 3.0f);  // 1 + (5 - 1) x 0.5
    EXPECT_FLOAT_EQ(rig.head.transform().localPosition().y, 3.0f);
    // At weight 0 the upper layer adds nothing, and Hips returns to the base layer's 1.
    rig.animator->SetLayerWeight(1, 0.0f);
    rig.animator->Evaluate(0.1f);
    EXPECT_FLOAT_EQ(rig.HipsX(), 1.0f);
    EXPECT_EQ(rig.animator->layerCount(), 2);
}

// Track paths come in several forms: a bare bone name, a path from the animator's object, and an
// empty path for that object itself. A track whose bone is not found is reported and skipped while
// the others still play.
TEST(AnimatorStateMachineTest, BonesAreFoundByNameOrPathAndMissingOnesReportedOnce) {
    Rig rig;
    AnimationClip* clip = rig.Clip("Pose", 1.0f, true, 1.0f);
    clip->AddPositionKey("Hips/Spine", 0.0f, {0, 2, 0});
    clip->AddPositionKey("Tail", 0.0f, {1, 1, 1});
    clip->AddScaleKey("", 0.0f, {2, 2, 2});
    rig.Base().AddState("Pose", clip);
    // The same clip in a second state, which must not lead to a second warning about its missing
    // bone.
    rig.Base().AddState("Other", clip);
    LogCapture log;
    rig.Start();
    rig.animator->Evaluate(0.1f);
    rig.animator->Evaluate(0.1f);
    EXPECT_FLOAT_EQ(rig.HipsX(), 1.0f);
    EXPECT_FLOAT_EQ(rig.spine.transform().localPosition().y, 2.0f);
    EXPECT_EQ(rig.root.transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Tail'"));
}

// Stands in for a renderer with two blend shapes. "Smile" has index 1 and a starting weight of 7,
// so a wrong index or a lost starting weight would show.
struct FakeMesh : Component, IBlendShapeTarget {
    std::vector<float> weights{0.0f, 7.0f};
    int GetBlendShapeIndex(std::string_view name) const override {
        return name == "Smile" ? 1 : -1;
    }
    // The index is not checked, so callers must pass one that GetBlendShapeIndex found.
    float GetBlendShapeWeight(int index) const override { return weights[index]; }
    void SetBlendShapeWeight(int index, float weight) override { weights[index] = weight; }
};

TEST(AnimatorStateMachineTest, BlendShapeCurvesDriveTheRendererAndFallBackToItsWeight) {
    Rig rig;
    auto* mesh = rig.spine.AddComponent<FakeMesh>();
    AnimationClip* smile = rig.Clip("SmileClip", 1.0f, true, 0.0f);
    smile->AddBlendShapeKey("Spine", "Smile", 0.0f, 0.0f);
    smile->AddBlendShapeKey("Spine", "Smile", 1.0f, 100.0f);
    rig.Base().AddState("Smile", smile);
    rig.Base().AddState("Still", rig.Clip("StillClip", 1.0f, true, 0.0f));
    rig.Start();
    rig.animator->Evaluate(0.5f);
    // Half way between the keys 0 and 100.
    EXPECT_FLOAT_EQ(mesh->weights[1], 50.0f);
    // StillClip has no curve for the shape, so the weight has to come from somewhere other than
    // the clip.
    rig.animator->Play("Still");
    rig.animator->Evaluate(0.1f);
    EXPECT_FLOAT_EQ(mesh->weights[1], 7.0f);  // the weight it had when bound
}

TEST(AnimatorStateMachineTest, UnknownParametersAndWrongTypesAreReportedOnceAndIgnored) {
    Rig rig;
    rig.controller->AddParameter("Speed", AnimatorControllerParameterType::Float);
    rig.Base().AddState("Idle", rig.Clip("IdleClip", 1.0f, true, 0.0f));
    rig.Start();
    LogCapture log;
    rig.animator->SetTrigger("Missing");
    rig.animator->SetTrigger("Missing");
    // Speed is a Float, so the bool is refused and the value stays 0. With the one for "Missing",
    // reported once for two calls, that makes two warnings.
    rig.animator->SetBool("Speed", true);
    EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(rig.animator->parameterCount(), 1);
}

TEST(AnimatorStateMachineTest, ControllerMistakesAreReportedAndTheRestPlays) {
    Rig rig;
    rig.controller->AddParameter("Go", AnimatorControllerParameterType::Trigger);
    rig.controller->AddParameter("Level", AnimatorControllerParameterType::Float);
    // Pushed in directly because AddParameter takes the enum, whereas the stored type is text that
    // can hold an unknown name, as loaded content might.
    rig.controller->parameters.push_back({"Odd", "Vector", 0, 0, false});
    auto& base = rig.Base();
    base.AddState("Idle", rig.Clip("IdleClip", 1.0f, true, 0.0f));
    base.AddState("Run", rig.Clip("RunClip", 1.0f, true, 1.0f));
    base.AddTransition("Idle", "Nowhere").AddCondition(AnimatorConditionMode::If, 0, "Go");
    base.AddTransition("Idle", "Run").AddCondition(AnimatorConditionMode::Equals, 1, "Level");
    base.AddTransition("Idle", "Run").AddCondition(AnimatorConditionMode::If, 0, "Ghost");
    base.AddTransition("Idle", "Run");  // no condition, no exit time
    // The one sound transition, added last, so the animator has to get past the faulty ones to use
    // it.
    base.AddTransition("Idle", "Run").AddCondition(AnimatorConditionMode::If, 0, "Go").duration = 0;
    LogCapture log;
    rig.Start();
    const auto& problems = rig.controller->problems();
    // The list starts with the parameter and then follows the transitions in the order they were
    // added. The checks below index into it, so moving a line above changes which message is
    // expected where.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].find("unknown type 'Vector'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("unknown state 'Nowhere'"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("Equals does not suit the Float parameter 'Level'"),
              std::string::npos)
        << problems[2];
    EXPECT_NE(problems[3].find("unknown parameter 'Ghost'"), std::string::npos) << problems[3];
    EXPECT_NE(problems[4].find("never be taken"), std::string::npos) << problems[4];
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    rig.animator->SetTrigger("Go");
    rig.animator->Evaluate(0.1f);
    EXPECT_TRUE(rig.Current().IsName("Run"));
}

// With root motion on, keys on the empty path move the object by the change in position, turned to
// its facing, instead of setting its position.
TEST(AnimatorStateMachineTest, RootMotionMovesTheObjectAlongItsFacing) {
    Rig rig;
    AnimationClip* walk = rig.Clip("WalkClip", 1.0f, true, 0.0f);
    walk->AddPositionKey("", 0.0f, {0, 0, 0});
    walk->AddPositionKey("", 1.0f, {0, 0, 1});
    rig.Base().AddState("Walk", walk);
    rig.root.transform().SetLocalEulerAngles({0, 90, 0});  // facing +X
    rig.animator->SetApplyRootMotion(true);
    rig.Start();
    // Ten steps of 0.25 s make 2.5 loops at one unit each. The distance must add up across each
    // wrap; setting the position from the clip would end at 0.5.
    for (int i = 0; i < 10; ++i) {
        rig.animator->Evaluate(0.25f);
    }
    const glm::vec3 p = rig.root.transform().localPosition();
    EXPECT_NEAR(p.x, 2.5f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

// Sets a trigger in Update and looks at the state in LateUpdate.
struct Driver : Component {
    // Must be set before the first frame, since Update uses it without a check.
    Animator* animator = nullptr;
    bool sawJumpInLateUpdate = false;
    void Update() override { animator->SetTrigger("Jump"); }
    void LateUpdate() override {
        // Overwritten each frame, so it tells what the latest LateUpdate saw.
        sawJumpInLateUpdate = animator->GetCurrentAnimatorStateInfo(0).IsName("Jump");
    }
};

TEST(AnimatorStateMachineTest, WithTheSystemAnimationRunsBetweenUpdateAndLateUpdate) {
    Rig rig;
    // Without the system the animator ticks in its own Update, ahead of the driver's, and would
    // miss a trigger set later in that frame. The system evaluates after the Updates, so the new
    // state is there by LateUpdate.
    AnimatorSystem::Install(rig.world);
    rig.controller->AddParameter("Jump", AnimatorControllerParameterType::Trigger);
    auto& base = rig.Base();
    base.AddState("Idle", rig.Clip("IdleClip", 1.0f, true, 0.0f));
    base.AddState("Jump", rig.Clip("JumpClip", 1.0f, false, 3.0f));
    base.AddTransition("Idle", "Jump").AddCondition(AnimatorConditionMode::If, 0, "Jump").duration =
        0;
    rig.Start();
    // Added after the animator, so its Update runs later in the tick order.
    auto* driver = rig.hips.AddComponent<Driver>();
    driver->animator = rig.animator;
    rig.world.StepFrames(1);
    EXPECT_TRUE(driver->sawJumpInLateUpdate);
    // The frame that enters Jump leaves it at time 0, and the 0.25 s of the following frame is the
    // first to count. Jump has no way out, so the trigger set again each frame changes nothing.
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    rig.world.StepFrames(1);
    EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorStateMachineTest, DisablingResetsStateAndParametersUnlessKept) {
    for (bool keep : {false, true}) {
        Rig rig;
        rig.controller->AddParameter("Flag", AnimatorControllerParameterType::Bool);
        rig.Base().AddState("Idle", rig.Clip("IdleClip", 1.0f, true, 0.0f));
        rig.Start();
        rig.animator->SetKeepAnimatorStateOnDisable(keep);
        rig.animator->SetBool("Flag", true);
        rig.animator->Evaluate(0.5f);
        // Switching the object off and on disables and enables its animator, and no time passes in
        // between.
        rig.root.SetActive(false);
        rig.root.SetActive(true);
        EXPECT_EQ(rig.animator->GetBool("Flag"), keep);
        // Kept, the state stands where it was at 0.5. Otherwise it is back at the start, and the
        // bool has returned to its default of false.
        EXPECT_FLOAT_EQ(rig.Current().normalizedTime, keep ? 0.5f : 0.0f);
    }
}

}  // namespace
