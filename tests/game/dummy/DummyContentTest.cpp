/*
 * Checks the game's own dummy and morph content by using it: dummies are created through the
 * MorphSystem, morphs are swapped in and out, and the results are read back from the dummy, its
 * meshes, its sockets and its animator. Most tests follow one path: create a dummy, change
 * something, run the world for a few frames, then look at the new state. Several of them also
 * capture the log, because a fault in the content may show up there first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/procedural/MorphSkin.hpp"
#include "tests/game/dummy/DummyContentFixture.hpp"

using namespace splice;
using splice::testing::DummyContentFixture;

namespace {

using DummyContentTest = DummyContentFixture;

TEST_F(DummyContentTest, TheDummyAndMorphContentLoadsWithoutErrors) {
    std::string errors;
    // The search is case-sensitive and covers the whole error text, so errors that mention neither
    // word are left to other tests. Matches are joined into one string so that a single failure
    // lists them all.
    for (const auto& error : report->errors()) {
        if (error.ToString().find("dummy") != std::string::npos ||
            error.ToString().find("Morph") != std::string::npos) {
            errors += error.ToString() + "\n";
        }
    }
    EXPECT_TRUE(errors.empty()) << errors;
}

TEST_F(DummyContentTest, TheDefaultDummyWearsOneSkinnedHumanMorphPerRegionWithItsSockets) {
    // Opened before the dummy is created, so that errors logged during creation are counted at the
    // end of the test.
    engine::LogCapture log;
    Dummy* dummy = system->CreateDummy(nullptr);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->Bones().size(), 17u);
    for (const auto& bone : dummy->Bones()) {
        EXPECT_NE(bone->gameObject()->name().find("joint"), std::string::npos);
    }
    ASSERT_EQ(dummy->morphs.size(), 5u);
    for (MorphTarget target : {MorphTarget::Body, MorphTarget::Head, MorphTarget::Arms,
                               MorphTarget::Legs, MorphTarget::Spine}) {
        MorphObject* morph = dummy->GetMorph(target);
        ASSERT_NE(morph, nullptr) << static_cast<int>(target);
        auto* skin = morph->GetComponent<engine::SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        ASSERT_NE(skin->sharedMesh(), nullptr);
        EXPECT_GT(skin->sharedMesh()->vertexCount(), 0u);
        // The order of blend shapes in each mesh has to agree with the MorphSkin constants;
        // reordering the shapes in the content breaks this match even when their names stay the
        // same.
        EXPECT_EQ(skin->sharedMesh()->GetBlendShapeIndex("Muscle"), MorphSkin::Muscle);
        EXPECT_EQ(skin->sharedMesh()->GetBlendShapeIndex("Shrink"), MorphSkin::Shrink);
    }
    for (MorphSocketTarget socket :
         {MorphSocketTarget::Head, MorphSocketTarget::SpineBack, MorphSocketTarget::LeftWing,
          MorphSocketTarget::RightWing, MorphSocketTarget::Pelvis, MorphSocketTarget::LeftHand,
          MorphSocketTarget::RighHand, MorphSocketTarget::LeftFoot, MorphSocketTarget::RightFoot}) {
        EXPECT_NE(dummy->GetSocket(socket), nullptr) << static_cast<int>(socket);
    }
    ASSERT_NE(dummy->DummyAnimator(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DummyContentTest, TheHeadSocketSitsAboveTheHeadAndFollowsTheAnimatedSkeleton) {
    Dummy* dummy = system->CreateDummy(nullptr);
    ASSERT_NE(dummy, nullptr);
    RunFor(0.5f);
    MorphSocket* head = dummy->GetSocket(MorphSocketTarget::Head);
    ASSERT_NE(head, nullptr);
    EXPECT_GT(head->transform()->position().y, 1.8f);
    // Moves only the root; the socket must arrive through the hierarchy. The tolerance of 0.15
    // leaves room for sideways movement of the animated head.
    dummy->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    RunFor(0.2f);
    EXPECT_NEAR(head->transform()->position().x, 3.0f, 0.15f);
}

TEST_F(DummyContentTest, EveryCustomMorphGrowsInAndWithdrawsWithoutErrors) {
    const auto customs = morphs->CustomMorphs();
    EXPECT_GE(customs.size(), 16u);
    Dummy* dummy = system->CreateDummy(nullptr);
    ASSERT_NE(dummy, nullptr);
    // One dummy serves all records, so each pass must return it to the default body before the
    // next begins.
    for (const auto& record : customs) {
        // A new capture for each pass ties its counts to a single record.
        engine::LogCapture log;
        system->AddOrReplaceMorph(*dummy, *record, 0.3f);
        // 45 frames, well beyond the 0.3 s withdrawal and the 0.3 s growth that follows it, with
        // room for templates that stretch their tweens.
        RunFor(1.5f);
        EXPECT_TRUE(Wears(*dummy, *record)) << record->name();
        EXPECT_FALSE(system->IsInMorphProcess()) << record->name();
        MorphObject* morph = dummy->GetMorph(record->target);
        ASSERT_NE(morph, nullptr) << record->name();
        // Weight 0 means fully grown and 1 fully withdrawn.
        EXPECT_FLOAT_EQ(morph->GetWeight(), 0.0f) << record->name();
        // Back to the default of the region.
        for (const auto& fallback : morphs->DefaultMorphs()) {
            if (fallback->target == record->target) {
                system->AddOrReplaceMorph(*dummy, *fallback, 0.3f);
            }
        }
        RunFor(1.5f);
        EXPECT_FALSE(Wears(*dummy, *record)) << record->name();
        // Five again means that nothing from the custom morph's turn was left behind or lost.
        EXPECT_EQ(dummy->morphs.size(), 5u) << record->name();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << record->name();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << record->name();
    }
}

TEST_F(DummyContentTest, MorphNamesAreUniqueAndEveryRegionHasAHumanDefault) {
    std::set<std::string> names;
    std::set<MorphTarget> defaultRegions;
    for (MorphData* record : database->FindAll<MorphData>()) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is caught.
        EXPECT_TRUE(names.insert(record->name()).second) << record->name();
    }
    for (const auto& record : morphs->DefaultMorphs()) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(record->name().rfind("Human", 0), 0u);
        defaultRegions.insert(record->target);
    }
    EXPECT_EQ(defaultRegions.size(), 5u);
    std::set<MorphTarget> customRegions;
    for (const auto& record : morphs->CustomMorphs()) {
        customRegions.insert(record->target);
        ASSERT_NE(record->morph.Get(), nullptr) << record->name();
        ASSERT_FALSE(record->properties.empty()) << record->name();
        for (const auto& modifier : record->properties) {
            EXPECT_NE(modifier.linkProperty.Get(), nullptr) << record->name();
        }
    }
    EXPECT_EQ(customRegions.size(), 5u);
    ASSERT_NE(database->Find<PropertyData>("FlySpeed"), nullptr);
}

TEST_F(DummyContentTest, TheAnimatorControllerHasTheStatesAndParametersTheRaceAndFightUse) {
    auto* controller = database->Find<engine::AnimatorController>("DummyAnimatorController");
    ASSERT_NE(controller, nullptr);
    controller->Graph();
    // The message is evaluated only when the check fails, so problems()[0] is not read from an
    // empty list.
    EXPECT_TRUE(controller->problems().empty()) << controller->problems()[0];
    Dummy* dummy = system->CreateDummy(nullptr);
    ASSERT_NE(dummy, nullptr);
    engine::Animator* animator = dummy->DummyAnimator()->Animator();
    ASSERT_NE(animator, nullptr);
    // States are looked up by the hash of their name, so spellings such as "Stuned" must stay
    // exactly as the content has them.
    for (const char* state :
         {"Idle", "Running", "Fly To Run", "Climbing Out Wall", "Punch Combo", "Climbing", "Flying",
          "Swimming", "TightRope", "Walk", "Stuned", "Death", "Win1", "Win2"}) {
        EXPECT_TRUE(animator->HasState(0, engine::Animator::StringToHash(state))) << state;
    }
    std::set<std::string> parameters;
    for (const auto& parameter : controller->parameters) {
        parameters.insert(parameter.name);
    }
    for (const char* name : {"Speed", "Running", "InClimbing", "OutClimbing", "InFly", "OutFly",
                             "InSwiming", "OutSwiming", "InTightRope", "OutTightRope", "IsWalk",
                             "IsStuned", "TakeDamage", "Death1", "Win1", "Win2"}) {
        EXPECT_TRUE(parameters.count(name)) << name;
    }
    // A trigger moves the dummy into the running state.
    dummy->DummyAnimator()->SetTrigger(engine::Animator::StringToHash("Running"));
    RunFor(0.5f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash,
              engine::Animator::StringToHash("Running"));
}

}  // namespace
