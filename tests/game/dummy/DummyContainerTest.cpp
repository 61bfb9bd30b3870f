/*
 * Tests DummyContainer, which holds a list of morph records, a history of operations and a dummy
 * that wears the records. An add or undo changes the list and the history and raises its events at
 * once; the body then catches up through tweens as frames are stepped. Until that ends, Process is
 * not None and further operations are refused. The fixture turns events into strings in one list,
 * so the tests can compare both their content and their order. States appear as numbers: 1 and 2
 * start an add and an undo, 5 and 6 end them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/dummy/DummyContainer.hpp"
#include "game/dummy/MorphAttach.hpp"
#include "tests/game/dummy/MorphTestRig.hpp"

using namespace engine;
using namespace splice;

namespace {

using NameList = std::vector<std::string>;

std::string Join(const DummyContainer::MorphList& list) {
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        text += (i ? "," : "") + (list[i] ? list[i]->name() : std::string("<none>"));
    }
    return text + "]";
}

class DummyContainerTest : public splice::testing::MorphTestRig {
protected:
    void SetUp() override {
        MorphTestRig::SetUp();
        // Built after the rig's own set-up, which provides the system and the morphs it needs.
        container = std::make_unique<DummyContainer>(system, morphs);
        auto& c = *container;
        c.OnChangeState.Subscribe([this](DummyContainer&, DummyContainerProcess state) {
            events.push_back("state " + std::to_string(static_cast<int>(state)));
        });
        c.OnRemovedMorph.Subscribe([this](DummyContainer&, const DummyContainer::MorphList& l) {
            events.push_back("removed " + Join(l));
        });
        c.OnAddedMorph.Subscribe([this](DummyContainer&, const DummyContainer::MorphList& l) {
            events.push_back("added " + Join(l));
        });
        // The restored records are written first and the undone ones second.
        c.OnUndoMorph.Subscribe([this](DummyContainer&, const DummyContainer::MorphList& restored,
                                       const DummyContainer::MorphList& undone) {
            events.push_back("undo " + Join(restored) + " " + Join(undone));
        });
        c.OnChangeData.Subscribe([this](DummyContainer&, const DummyContainer::MorphList& l) {
            events.push_back("data " + Join(l));
        });
    }

    // Steps until the container settles (at most 10 s); the events seen while stepping.
    NameList Settle() {
        // Clears what was recorded before, so events raised by the call that began the operation
        // are not in the result.
        events.clear();
        for (int frame = 0; frame < 100 && container->Process() != DummyContainerProcess::None;
             ++frame) {
            world.StepFrames(1);
        }
        // Fails if the limit of 100 frames was reached while an operation was still running.
        EXPECT_EQ(container->Process(), DummyContainerProcess::None);
        return events;
    }

    std::unique_ptr<DummyContainer> container;
    NameList events;
};

TEST_F(DummyContainerTest, StartsFromTheDefaultBodyWithNothingToUndo) {
    EXPECT_EQ(Names(container->MorphDatas()), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    ASSERT_NE(container->Dummy(), nullptr);
    EXPECT_EQ(WornNames(*container->Dummy()), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    // With an empty history both undos are refused and raise nothing.
    EXPECT_FALSE(container->Undo());
    EXPECT_FALSE(container->UndoAll());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(container->Process(), DummyContainerProcess::None);
}

TEST_F(DummyContainerTest, AddRaisesItsEventsAtOnceAndSettlesWithFive) {
    ASSERT_TRUE(container->AddMorph(Record("FrogLegs")));
    // No frame has been stepped yet. The order is fixed: state, removed, added, and last the
    // complete new list.
    EXPECT_EQ(events, (NameList{"state 1", "removed [HumanLegs]", "added [FrogLegs]",
                                "data [HumanBody,HumanHead,FrogLegs]"}));
    EXPECT_EQ(container->CountOperation(), 1);
    // The history stores instance ids: those of the replaced records in from, which may be several
    // or none, and the one of the added record in to.
    EXPECT_EQ(container->Operations()[0].from,
              (std::vector<int>{Record("HumanLegs").GetInstanceID()}));
    EXPECT_EQ(container->Operations()[0].to, Record("FrogLegs").GetInstanceID());
    EXPECT_EQ(WornNames(*container->Dummy()), (NameList{"HumanBody", "HumanHead", "HumanLegs"}))
        << "the body catches up through tweens";
    EXPECT_EQ(container->Process(), DummyContainerProcess::AddProcess);

    // Cleared so that an event raised by a refused call would be noticed.
    events.clear();
    EXPECT_FALSE(container->AddMorph(Record("Hat"))) << "refused while busy";
    EXPECT_FALSE(container->Undo());
    EXPECT_FALSE(container->UndoAll());
    EXPECT_TRUE(events.empty());
    // The refused calls left the history as it was: one entry, neither added to nor undone.
    EXPECT_EQ(container->CountOperation(), 1);

    EXPECT_EQ(Settle(), (NameList{"state 5"}));
    Dummy& dummy = *container->Dummy();
    EXPECT_EQ(WornNames(dummy), (NameList{"HumanBody", "HumanHead", "FrogLegs"}));
    // Weight 0 is a morph fully in place. A withdrawal moves away from 0 and a growth comes back
    // to it.
    EXPECT_FLOAT_EQ(dummy.GetMorph(MorphTarget::Legs)->GetWeight(), 0.0f);
}

TEST_F(DummyContainerTest, TheWithdrawalAndTheGrowthTakeASecondEach) {
    ASSERT_TRUE(container->AddMorph(Record("FrogLegs")));
    MorphObject* old = container->Dummy()->GetMorph(MorphTarget::Legs);
    // Halfway through the first second: the old legs are partly withdrawn and still worn.
    RunFor(0.5f);
    EXPECT_GT(old->GetWeight(), 0.0f);
    EXPECT_LT(old->GetWeight(), 1.0f);
    // 1.1 s in all, just past the change-over: the new legs are there but have not finished
    // growing.
    RunFor(0.6f);
    MorphObject* frog = container->Dummy()->GetMorph(MorphTarget::Legs);
    // The old morph is compared by address alone from here on, as it has been replaced.
    ASSERT_NE(frog, old);
    EXPECT_GT(frog->GetWeight(), 0.0f);
    EXPECT_EQ(container->Process(), DummyContainerProcess::AddProcess);
    // 2.1 s in all, so both one-second phases are over.
    RunFor(1.0f);
    EXPECT_EQ(container->Process(), DummyContainerProcess::None);
}

TEST_F(DummyContainerTest, UndoRestoresTheReplacedRecordsAndSettlesWithSix) {
    ASSERT_TRUE(container->AddMorph(Record("FrogLegs")));
    Settle();
    events.clear();
    ASSERT_TRUE(container->Undo());
    // Same order as an add, with the undo event placed before the complete list.
    EXPECT_EQ(events,
              (NameList{"state 2", "removed [FrogLegs]", "added [HumanLegs]",
                        "undo [HumanLegs] [FrogLegs]", "data [HumanBody,HumanHead,HumanLegs]"}));
    // The entry leaves the history at once, without waiting for the body.
    EXPECT_EQ(container->CountOperation(), 0);
    EXPECT_EQ(Settle(), (NameList{"state 6"}));
    Dummy& dummy = *container->Dummy();
    EXPECT_EQ(WornNames(dummy), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    EXPECT_FLOAT_EQ(dummy.GetMorph(MorphTarget::Legs)->GetWeight(), 0.0f);
    EXPECT_FALSE(container->Undo()) << "an undo cannot be undone";
}

TEST_F(DummyContainerTest, ReaddingTheWornRecordKeepsItOnceAndUndoRestoresIt) {
    ASSERT_TRUE(container->AddMorph(Record("FrogLegs")));
    Settle();
    MorphObject* first = container->Dummy()->GetMorph(MorphTarget::Legs);
    // The record replaces itself, so the operation goes from FrogLegs to FrogLegs and the list
    // does not grow.
    ASSERT_TRUE(container->AddMorph(Record("FrogLegs")));
    EXPECT_EQ(Names(container->MorphDatas()), (NameList{"HumanBody", "HumanHead", "FrogLegs"}));
    Settle();
    MorphObject* second = container->Dummy()->GetMorph(MorphTarget::Legs);
    EXPECT_NE(second, first) << "a fresh instance";
    EXPECT_EQ(Names(container->Dummy()->MorphDatas()),
              (NameList{"HumanBody", "HumanHead", "FrogLegs"}));
    // Takes back the second add alone, so FrogLegs stays; undoing the first as well would bring
    // back HumanLegs.
    ASSERT_TRUE(container->Undo());
    EXPECT_EQ(Names(container->MorphDatas()), (NameList{"HumanBody", "HumanHead", "FrogLegs"}));
    Settle();
    EXPECT_EQ(WornNames(*container->Dummy()), (NameList{"HumanBody", "HumanHead", "FrogLegs"}));
}

TEST_F(DummyContainerTest, AddingBesideACompatibleMorphReplacesNothing) {
    ASSERT_TRUE(container->AddMorph(Record("Hat")));
    // Index 1 follows the state event. The removed event is raised even when nothing was replaced,
    // with an empty list.
    EXPECT_EQ(events[1], "removed []");
    EXPECT_TRUE(container->Operations()[0].from.empty());
    EXPECT_EQ(Settle(), (NameList{"state 5"}));
    EXPECT_EQ(WornNames(*container->Dummy()),
              (NameList{"HumanBody", "HumanHead", "HumanLegs", "Hat"}));
}

TEST_F(DummyContainerTest, UndoAllReturnsToTheDefaultBody) {
    // Two adds on the same target, so the history holds HumanLegs to RoboLegs and RoboLegs to
    // FrogLegs.
    ASSERT_TRUE(container->AddMorph(Record("RoboLegs")));
    Settle();
    ASSERT_TRUE(container->AddMorph(Record("FrogLegs")));
    Settle();
    events.clear();
    ASSERT_TRUE(container->UndoAll());
    // One undo event covers both operations. RoboLegs, worn only in between, counts as undone and
    // is not restored.
    EXPECT_EQ(events, (NameList{"undo [HumanLegs] [FrogLegs,RoboLegs]",
                                "data [HumanBody,HumanHead,HumanLegs]"}))
        << "no state notification at the start, undone records in database order";
    EXPECT_EQ(container->CountOperation(), 0);
    // The container is busy although no state event announced it; the closing state 6 is still
    // raised.
    EXPECT_EQ(container->Process(), DummyContainerProcess::UndoProcess);
    EXPECT_EQ(Settle(), (NameList{"state 6"}));
    Dummy& dummy = *container->Dummy();
    EXPECT_EQ(WornNames(dummy), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    EXPECT_EQ(Names(dummy.MorphDatas()), (NameList{"HumanBody", "HumanHead", "HumanLegs"}));
    EXPECT_TRUE(dummy.properties.empty());
}

TEST_F(DummyContainerTest, PartsMoveToTheNewSocketWhenTheirHostIsReplaced) {
    ASSERT_TRUE(container->AddMorph(Record("Hat")));
    Settle();
    Dummy& dummy = *container->Dummy();
    // The hat was added last, so it is the last morph on the dummy.
    auto* attach = dummy.morphs.back()->GetSubMorph<MorphAttach>();
    ASSERT_NE(attach, nullptr);
    // Held by Ref, so a bone destroyed along with the old head would test false below and not be
    // left dangling.
    Ref<Transform> brim = attach->binds[0].bone;
    Ref<Transform> feather = attach->binds[1].bone;
    EXPECT_EQ(brim->parent()->gameObject()->name(), "skull");
    EXPECT_EQ(feather->parent(), attach->transform()) << "an Update bind is never attached";

    ASSERT_TRUE(container->AddMorph(Record("SharkHead")));
    // The new head goes to the end of the list and does not take the place of the old one.
    EXPECT_EQ(Names(container->MorphDatas()),
              (NameList{"HumanBody", "HumanLegs", "Hat", "SharkHead"}));
    Settle();
    ASSERT_TRUE(brim) << "the brim left the removed head before it was destroyed";
    EXPECT_EQ(brim->parent()->gameObject()->name(), "fin");
    EXPECT_NEAR(brim->localPosition().y, 0.5f, 1e-4f) << "smoothly moved onto the socket";
    EXPECT_EQ(WornNames(dummy), (NameList{"HumanBody", "HumanLegs", "Hat", "SharkHead"}));

    ASSERT_TRUE(container->Undo());
    Settle();
    // The restored head is appended too, so after an undo the same records can stand in a
    // different order.
    EXPECT_EQ(WornNames(dummy), (NameList{"HumanBody", "HumanLegs", "Hat", "HumanHead"}));
    ASSERT_TRUE(brim);
    // The brim moves back to the socket of the restored head.
    EXPECT_EQ(brim->parent()->gameObject()->name(), "skull");
}

TEST_F(DummyContainerTest, AFailingStateSubscriberIsLoggedAndTheAddGoesOn) {
    // Added after the fixture's own subscriber on the same event; its exception must not escape
    // from AddMorph.
    container->OnChangeState.Subscribe(
        [](DummyContainer&, DummyContainerProcess) { throw std::runtime_error("widget broke"); });
    LogCapture log;
    ASSERT_TRUE(container->AddMorph(Record("FrogLegs")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "widget broke"));
    // The closing state event also meets the throwing subscriber, and the operation still ends.
    EXPECT_EQ(Settle(), (NameList{"state 5"}));
    EXPECT_EQ(WornNames(*container->Dummy()), (NameList{"HumanBody", "HumanHead", "FrogLegs"}));
}

TEST_F(DummyContainerTest, DisposeDestroysTheDummyAndDropsEverything) {
    // Dispose is called in the middle of this add, while its tweens are still pending.
    ASSERT_TRUE(container->AddMorph(Record("FrogLegs")));
    Ref<GameObject> body = container->Dummy()->gameObject();
    container->Dispose();
    EXPECT_EQ(container->Dummy(), nullptr);
    EXPECT_TRUE(container->MorphDatas().empty());
    EXPECT_EQ(container->CountOperation(), 0);
    // Subscribers are dropped as well, so nothing more can be reported to them.
    EXPECT_TRUE(container->OnChangeState.empty());
    EXPECT_TRUE(container->OnAddedMorph.empty());
    // Longer than the two seconds of an add, so a tween left behind would have run against the
    // destroyed body.
    RunFor(3.0f);
    EXPECT_FALSE(body);
    // Destroying a container that was already disposed must be harmless.
    container.reset();
    RunFor(0.5f);  // nothing left to run into
}

}  // namespace
