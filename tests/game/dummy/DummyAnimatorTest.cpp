/*
 * Drives a dummy through its DummyAnimator and checks what reaches the underlying Animator, the
 * animators of worn morphs and the data attached to animation events. It then checks which morphs
 * DummyCreator puts on player and bot dummies, and when DummyTrousers swaps the textures. States
 * are compared by the hash of their short name on layer 0. The trousers depend on static flags and
 * on the global game config, which have to be set before the dummy is made and put back after the
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "game/dummy/AnimationEventData.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/DummyCreator.hpp"
#include "game/dummy/DummyTrousers.hpp"
#include "game/dummy/MorphAnimation.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/flow/Level.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/dummy/DummyContentFixture.hpp"

using namespace splice;
using engine::Animator;

namespace {

// Same hash the Animator uses, so results compare directly with shortNameHash.
int Hash(const char* name) {
    return Animator::StringToHash(name);
}

// Notes the dummy on each call, so a test can tell both who received the event and how often.
class RecordingEventData : public AnimationEventData {
public:
    void OnPlay(Dummy* dummy) override { played.push_back(dummy); }
    std::vector<Dummy*> played;
};

class DummyAnimatorTest : public splice::testing::DummyContentFixture {
protected:
    void TearDown() override {
        // These flags and the game config outlive the fixture, so a value left behind would change
        // the next test's dummy.
        DummyTrousers::IsChangedByEditor = false;
        DummyTrousers::IsTrousersEnabled = false;
        Orvel::gameConfig() = OrvelGameConfig{};
        DummyContentFixture::TearDown();
    }

    Dummy& MakeDummy() {
        Dummy* dummy = system->CreateDummy(nullptr);
        EXPECT_NE(dummy, nullptr);
        return *dummy;
    }
    static int Current(Animator& animator) {
        return animator.GetCurrentAnimatorStateInfo(0).shortNameHash;
    }
};

TEST_F(DummyAnimatorTest, PlayStateLeavesTheRunningStateAloneAndSwitchesToAnother) {
    Dummy& dummy = MakeDummy();
    DummyAnimator& front = *dummy.DummyAnimator();
    // Lets Idle run well past its beginning, so that a restart would show as a drop in normalized
    // time.
    RunFor(0.6f);
    Animator& animator = *front.Animator();
    ASSERT_EQ(Current(animator), Hash("Idle"));
    const float before = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    ASSERT_GT(before, 0.2f);
    // Asking for the state already running must not rewind it. The cross-fade below must likewise
    // start no transition.
    front.PlayState(Hash("Idle"), 0);
    EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    front.CrossFadeState(Hash("Idle"), 0.1f, 0);
    EXPECT_FALSE(animator.IsInTransition(0));

    front.PlayState(Hash("Running"), 0);
    EXPECT_EQ(Current(animator), Hash("Running"));
    // No frame has been stepped since PlayState, so the switch is immediate and the new state
    // stands at its beginning.
    EXPECT_LT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f);
    // Both queries accept a list and succeed on one match: first Running as the current state,
    // then Flying as the target of the transition.
    const int states[] = {Hash("Flying"), Hash("Running")};
    EXPECT_TRUE(front.IsPlayState(0, states));
    front.CrossFadeState(Hash("Flying"), 0.2f, 0);
    EXPECT_TRUE(front.IsTransitionToState(states));
}

TEST_F(DummyAnimatorTest, TriggersReachEveryMorphPlayerAndPauseOnlyStopsTheDummys) {
    Dummy& dummy = MakeDummy();
    // With a duration of 0 the wings are already worn on the next line.
    system->AddOrReplaceMorph(dummy, Record("BirdWings"), 0.0f);
    MorphObject* wings = dummy.GetMorph(MorphTarget::Spine);
    ASSERT_NE(wings, nullptr);
    auto* wingsAnimation = wings->GetSubMorph<MorphAnimation>();
    ASSERT_NE(wingsAnimation, nullptr);
    RunFor(0.2f);

    DummyAnimator& front = *dummy.DummyAnimator();
    // One trigger on the dummy moves two animators: its own to Flying and that of the wings to
    // Flap.
    front.SetTrigger(Hash("InFly"));
    RunFor(0.5f);
    EXPECT_EQ(Current(*front.Animator()), Hash("Flying"));
    EXPECT_EQ(Current(*wingsAnimation->Animator()), Hash("Flap"));

    front.Pause();
    EXPECT_EQ(front.Animator()->speed(), 0.0f);
    // Pause leaves the morph's animator at full speed, unlike triggers, which are passed on.
    EXPECT_EQ(wingsAnimation->Animator()->speed(), 1.0f);
    front.Play();
    EXPECT_EQ(front.Animator()->speed(), 1.0f);

    // A reset trigger reaches the morphs too: the wings stay flapping.
    front.SetTrigger(Hash("OutFly"));
    // Reset before a frame is stepped, so no animator has had the chance to act on OutFly.
    front.ResetTrigger(Hash("OutFly"));
    RunFor(0.3f);
    EXPECT_EQ(Current(*wingsAnimation->Animator()), Hash("Flap"));
}

TEST_F(DummyAnimatorTest, SpeedWritesTheAnimatorParameter) {
    Dummy& dummy = MakeDummy();
    dummy.DummyAnimator()->SetSpeed(1.7f);
    EXPECT_FLOAT_EQ(dummy.DummyAnimator()->Speed(), 1.7f);
    // Read from the Animator as well, so a value merely stored in DummyAnimator would not pass.
    EXPECT_FLOAT_EQ(dummy.DummyAnimator()->Animator()->GetFloat("Speed"), 1.7f);
}

TEST_F(DummyAnimatorTest, AnimationEventsPlayTheirDataOnTheDummyAndIgnoreAnythingElse) {
    Dummy& dummy = MakeDummy();
    RecordingEventData data;
    PropertyData notEventData;
    dummy.DummyAnimator()->OnAnimationEvent(&data);
    // A PropertyData is an object of another type, so it must be passed over without an error, as
    // must the null below.
    dummy.DummyAnimator()->OnAnimationEvent(&notEventData);
    dummy.DummyAnimator()->OnAnimationEvent(static_cast<engine::Object*>(nullptr));
    // Three events, one entry: only the first carried data that can be played.
    EXPECT_EQ(data.played, (std::vector<Dummy*>{&dummy}));
}

TEST_F(DummyAnimatorTest, APlayerMorphListThatRepeatsARecordAppliesItOnce) {
    auto* level = world.CreateGameObject("Level").AddComponent<Level>();
    // FrogLegs stands at both ends of the list, so the second mention meets a dummy already
    // wearing it.
    level->SetPlayerMorphData({&Record("FrogLegs"), &Record("SharkHead"), &Record("FrogLegs")});
    auto* creator = world.CreateGameObject("Stage").AddComponent<DummyCreator>();
    Dummy* dummy = creator->CreatePlayerDummy(*level);
    ASSERT_NE(dummy, nullptr);
    const auto& worn = dummy->MorphDatas();
    EXPECT_EQ(std::count(worn.begin(), worn.end(), &Record("FrogLegs")), 1);
    EXPECT_EQ(dummy->GetMorphs(MorphTarget::Legs).size(), 1u);
    EXPECT_TRUE(Wears(*dummy, Record("SharkHead")));
    // The custom legs took the place of the default ones and were not added beside them.
    EXPECT_FALSE(Wears(*dummy, Record("HumanLegs")));
}

TEST_F(DummyAnimatorTest, ABotWearsTwoToFourCustomMorphsOverTheDefaultBody) {
    auto* creator = world.CreateGameObject("Stage").AddComponent<DummyCreator>();
    // Repeated because the number of morphs drawn can differ from call to call.
    for (int i = 0; i < 8; ++i) {
        // This draw is checked for its size alone; it is not handed to CreateBotDummy below.
        const auto drawn = creator->GetBotMorphDatas();
        EXPECT_GE(drawn.size(), 2u);
        EXPECT_LE(drawn.size(), 4u);
        Dummy* bot = creator->CreateBotDummy();
        ASSERT_NE(bot, nullptr);
        // The total is five however many custom morphs were drawn.
        EXPECT_EQ(bot->morphs.size(), 5u);
        RunFor(0.4f);
    }
}

// One row of the decision table. The first two fields set the static override flags, remoteSwitch
// goes to enabledTrousers in the game config, and expectActive is the result.
struct TrousersCase {
    bool overrideSet;
    bool overrideEnabled;
    int remoteSwitch;
    bool expectActive;
};

class DummyTrousersTest : public DummyAnimatorTest,
                          public ::testing::WithParamInterface<TrousersCase> {};

TEST_P(DummyTrousersTest, TheDeveloperOverrideBeatsTheRemoteSwitch) {
    const TrousersCase c = GetParam();
    // The flags and the config are in place before the dummy exists, so the component finds them
    // when it starts.
    DummyTrousers::IsChangedByEditor = c.overrideSet;
    DummyTrousers::IsTrousersEnabled = c.overrideEnabled;
    Orvel::gameConfig().enabledTrousers = c.remoteSwitch;
    Dummy& dummy = MakeDummy();
    RunFor(0.1f);
    auto* trousers = dummy.GetComponent<DummyTrousers>();
    ASSERT_NE(trousers, nullptr);
    EXPECT_EQ(trousers->IsTrousersActivated(), c.expectActive);
    ASSERT_EQ(trousers->skinnedMeshRenderers.size(), 5u);
    engine::Material* material = trousers->skinnedMeshRenderers[0]->material();
    // The trousers texture must be present exactly when the trousers are expected, so one line
    // covers both outcomes.
    EXPECT_EQ(material->GetTexture("_Albedo") == trousers->trousersTextureAlbedo.Get(),
              c.expectActive);
    // Also called when the trousers were never active, where it must leave them inactive.
    trousers->DeactivateTrousers();
    EXPECT_FALSE(trousers->IsTrousersActivated());
    if (c.expectActive) {
        EXPECT_EQ(material->GetTexture("_Albedo"), trousers->defaultTextureAlbedo.Get());
    }
}

// With the override set, its own value decides: off beats a switch of 1, and on beats 0. Without
// it, 1 turns the trousers on while 2 and 0 do not. The last row shows that overrideEnabled counts
// for nothing unless overrideSet is true.
INSTANTIATE_TEST_SUITE_P(Cases, DummyTrousersTest,
                         ::testing::Values(TrousersCase{true, false, 1, false},
                                           TrousersCase{true, true, 0, true},
                                           TrousersCase{false, false, 1, true},
                                           TrousersCase{false, false, 2, false},
                                           TrousersCase{false, true, 0, false}));

}  // namespace
