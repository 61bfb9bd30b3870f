/*
 * Checks the MorphSystem's life cycle for morphs on the authored content of MorphTestRig: creating
 * a dummy, replacing morphs at once or over time, and finding morphs and sockets afterwards. A
 * replacement with a duration withdraws the old morph, then adds the new one and grows it in, and
 * raises OnEndMorph when finished; with duration 0 all this is done before the call returns. Timed
 * tests therefore step the world in 0.1 s frames between checks, while the others read the result
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphObject.hpp"
#include "game/dummy/MorphScale.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "tests/game/dummy/MorphTestRig.hpp"

using namespace engine;
using namespace splice;

namespace {

using NameList = std::vector<std::string>;

class MorphSystemTest : public splice::testing::MorphTestRig {
protected:
    Dummy& NewDummy() {
        Dummy* dummy = system->CreateDummy();
        EXPECT_NE(dummy, nullptr);
        return *dummy;
    }
};

TEST_F(MorphSystemTest, CreateDummyWearsEveryDefaultAtWeightZeroOverItsOwnSkeleton) {
    Dummy& dummy = NewDummy();
    EXPECT_EQ(Names(dummy.MorphDatas()), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    EXPECT_EQ(WornNames(dummy), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    for (const auto& morph : dummy.morphs) {
        EXPECT_FLOAT_EQ(morph->GetWeight(), 0.0f);
        EXPECT_EQ(morph->Dummy(), &dummy);
        EXPECT_EQ(morph->transform()->parent(), dummy.transform());
    }
    NameList bones;
    for (const auto& bone : dummy.Bones()) {
        bones.push_back(bone->gameObject()->name());
    }
    EXPECT_EQ(bones, (NameList{"hips_joint", "spine_joint", "head_joint"}))
        << "active joints of the dummy itself; the legs morph's knee_joint came later";
    EXPECT_EQ(dummy.transform()->parent(), nullptr);
    auto* scale = dummy.morphs[0]->GetSubMorph<MorphScale>();
    ASSERT_NE(scale, nullptr);
    // The MorphObject does not count as one of its own sub morphs.
    EXPECT_EQ(dummy.morphs[0]->GetSubMorph<MorphObject>(), nullptr);

    // A given list takes the place of the defaults and is not added to them, so this dummy wears
    // nothing but legs.
    std::vector<Ref<MorphData>> custom = {&Record("FrogLegs")};
    Dummy* frog = system->CreateDummy(&custom);
    ASSERT_NE(frog, nullptr);
    EXPECT_EQ(Names(frog->MorphDatas()), (NameList{"FrogLegs"}));
}

TEST_F(MorphSystemTest, InstantApplicationFollowsTheReplaceRules) {
    struct Case {
        const char* record;
        NameList replaced;
        NameList worn;
    };
    // Each case starts from the default body.
    const std::vector<Case> cases = {
        {"humanoidArms", {}, {"HumanBody", "HumanHead", "HumanLegs", "humanoidArms"}},
        {"FrogLegs", {"HumanLegs"}, {"HumanBody", "HumanHead", "FrogLegs"}},
        {"Hat", {}, {"HumanBody", "HumanHead", "HumanLegs", "Hat"}},
        {"HumanLegs", {"HumanLegs"}, {"HumanBody", "HumanHead", "HumanLegs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Dummy& dummy = NewDummy();
        // Null when the region is empty, as for humanoidArms; it is compared only in cases that
        // replace something.
        MorphObject* before = dummy.GetMorph(Record(c.record).target);
        int ends = 0;
        system->OnEndMorph.Subscribe([&] { ++ends; });
        const std::vector<int> ids = system->AddOrReplaceMorph(dummy, Record(c.record), 0.0f);
        // The handler refers to ends, which lives for one pass only, so it must be removed before
        // the next pass applies a morph.
        system->OnEndMorph.Clear();

        std::vector<int> expectedIds;
        for (const std::string& name : c.replaced) {
            expectedIds.push_back(Record(name).GetInstanceID());
        }
        EXPECT_EQ(ids, expectedIds);
        EXPECT_EQ(Names(dummy.MorphDatas()), c.worn);
        EXPECT_EQ(WornNames(dummy), c.worn);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(system->IsInMorphProcess());
        for (const auto& morph : dummy.morphs) {
            EXPECT_FLOAT_EQ(morph->GetWeight(), 0.0f);
        }
        if (!c.replaced.empty()) {
            EXPECT_NE(dummy.GetMorphs(Record(c.record).target).back(), before)
                << "a fresh instance replaces the old one";
        }
    }
}

TEST_F(MorphSystemTest, TweenedApplicationWithdrawsThenGrowsIn) {
    Dummy& dummy = NewDummy();
    MorphObject* oldLegs = dummy.GetMorph(MorphTarget::Legs);
    // Kept as a Ref because it tests false once the object is destroyed, which the raw oldLegs
    // pointer cannot show.
    Ref<GameObject> oldObject = oldLegs->gameObject();
    std::vector<std::string> log;
    system->OnEndMorph.Subscribe([&] { log.push_back("end"); });

    const std::vector<int> ids = system->AddOrReplaceMorph(dummy, Record("FrogLegs"), 0.5f);
    EXPECT_EQ(ids, (std::vector<int>{Record("HumanLegs").GetInstanceID()}));
    EXPECT_TRUE(system->IsInMorphProcess());
    EXPECT_TRUE(log.empty()) << "returns before any tween runs";
    // The old record stays listed while its morph withdraws; the swap comes only when that tween
    // is done.
    EXPECT_EQ(Names(dummy.MorphDatas()), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));

    // Three frames of 0.1 s put the old legs partway through their 0.5 s withdrawal.
    RunFor(0.3f);
    EXPECT_GT(oldLegs->GetWeight(), 0.0f);
    EXPECT_LT(oldLegs->GetWeight(), 1.0f);

    // Six frames in total: the withdrawal is over and the new legs have begun to grow, so the
    // process is still running.
    RunFor(0.3f);
    EXPECT_FALSE(oldObject) << "withdrawn and destroyed";
    ASSERT_EQ(WornNames(dummy), (NameList{"HumanBody", "HumanHead", "FrogLegs"}));
    MorphObject* frog = dummy.GetMorph(MorphTarget::Legs);
    EXPECT_GT(frog->GetWeight(), 0.0f);
    EXPECT_TRUE(system->IsInMorphProcess());
    EXPECT_TRUE(log.empty());

    // Twelve frames in total cover both tweens of 0.5 s, and the end event has been raised exactly
    // once.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(frog->GetWeight(), 0.0f);
    EXPECT_FALSE(system->IsInMorphProcess());
    EXPECT_EQ(log, (NameList{"end"}));
}

TEST_F(MorphSystemTest, TweenedApplicationWithNothingToReplaceGrowsAtOnce) {
    Dummy& dummy = NewDummy();
    bool ended = false;
    system->OnEndMorph.Subscribe([&] { ended = true; });
    EXPECT_TRUE(system->AddOrReplaceMorph(dummy, Record("Hat"), 0.5f).empty());
    MorphObject* hat = dummy.morphs.back().Get();
    EXPECT_EQ(WornNames(dummy).back(), "Hat");
    // With no withdrawal to wait for, the hat is already added when the call returns, but at
    // weight 1, from where it grows to 0.
    EXPECT_FLOAT_EQ(hat->GetWeight(), 1.0f);
    RunFor(0.7f);
    EXPECT_FLOAT_EQ(hat->GetWeight(), 0.0f);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(system->IsInMorphProcess());
}

TEST_F(MorphSystemTest, TheTemplateDurationMultipliesEveryWeightTween) {
    std::vector<Ref<MorphData>> shark = {&Record("SharkHead")};
    Dummy* dummy = system->CreateDummy(&shark);
    ASSERT_NE(dummy, nullptr);
    MorphObject& morph = *dummy->morphs[0];
    // SharkHead's template has duration 2, so a requested 1 s becomes 2 s: unfinished after 15
    // frames, complete after 21.
    Tween tween = morph.DoWeight(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    RunFor(1.5f);
    EXPECT_LT(morph.GetWeight(), 1.0f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(morph.GetWeight(), 1.0f);
}

TEST_F(MorphSystemTest, SocketsAreFoundInAppliedOrderInactiveOnesIncluded) {
    Dummy& dummy = NewDummy();
    // Added directly, so the human head stays on and both morphs offer a Head socket.
    MorphObject* shark = dummy.AddMorph(Record("SharkHead"));
    ASSERT_NE(shark, nullptr);
    MorphObject* human = dummy.GetMorph(MorphTarget::Head);
    MorphSocket* socket = dummy.GetSocket(MorphSocketTarget::Head);
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->gameObject()->name(), "skull") << "the morph applied first wins";
    EXPECT_EQ(dummy.GetSocket(MorphSocketTarget::LeftWing), nullptr);

    dummy.RemoveMorph(*human);
    socket = dummy.GetSocket(MorphSocketTarget::Head);
    ASSERT_NE(socket, nullptr);
    // "fin" is inactive in its template, so finding it shows that the search does not skip
    // inactive objects.
    EXPECT_EQ(socket->gameObject()->name(), "fin");
    EXPECT_EQ(dummy.GetMorphs(MorphTarget::Head), (std::vector<MorphObject*>{shark}));
}

TEST_F(MorphSystemTest, LookupsByIdAndRegion) {
    Dummy& dummy = NewDummy();
    MorphObject* hat = dummy.AddMorph(Record("Hat"));
    // The ids are given hat first, with an unknown one at the end: the result follows the order in
    // which the morphs were applied, and the unknown id is left out.
    const std::vector<int> ids = {hat->id, Record("HumanBody").GetInstanceID(), 12345};
    const std::vector<MorphObject*> found = dummy.GetMorphs(ids);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], dummy.GetMorph(MorphTarget::Body)) << "in applied order";
    EXPECT_EQ(found[1], hat);
    EXPECT_EQ(dummy.GetMorphs(MorphTarget::Head).size(), 2u);
    EXPECT_EQ(dummy.GetMorph(MorphTarget::Spine), nullptr);
    // Only the BodyMorph template carries a MorphScale.
    EXPECT_EQ(dummy.GetSubMorphs<MorphScale>().size(), 1u);
}

TEST_F(MorphSystemTest, ARecordWithoutAMorphObjectIsRefusedAndTheSetIsUnchanged) {
    Dummy& dummy = NewDummy();
    // Captures the errors of both refusals below, the missing MorphObject and the missing
    // template.
    LogCapture log;
    EXPECT_EQ(dummy.AddMorph(Record("Broken")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no MorphObject"));
    EXPECT_EQ(Names(dummy.MorphDatas()), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    // Checked as well as the records, since a refusal must leave neither list with a half-added
    // morph.
    EXPECT_EQ(dummy.morphs.size(), 3u);

    system->dummyTemplate = nullptr;
    EXPECT_EQ(system->CreateDummy(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "dummyTemplate is not set"));
}

}  // namespace
