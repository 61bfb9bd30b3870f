/*
 * Pins down the order in which DummyController adds, starts, stops, removes and frees the
 * behaviours on its stack. Probe objects write each hook and their own destruction into one shared
 * log, and a test compares what was logged since its last Take. The stack is sorted by Order with
 * one entry per order; the highest is active and gets started, updated and stopped. The last tests
 * use real stun, road and idle assets to show that each racer works on its own copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/behaviours/IdleBehaviour.hpp"
#include "game/runner/behaviours/RoadBehaviour.hpp"
#include "game/runner/behaviours/StunBehaviour.hpp"

using namespace splice;

namespace {

using Log = std::vector<std::string>;

// A behaviour that writes every hook it receives (and its own end) into a shared log.
class Probe : public IDummyBehaviourStart,
              public IDummyBehaviourUpdate,
              public IDummyBehaviourStop {
public:
    // Keeps a reference to the log, which has to outlive the probe because the destructor writes
    // to it too.
    Probe(std::string name, int order, Log& log)
        : name_(std::move(name)), order_(order), log_(log) {}
    ~Probe() override { log_.push_back("~" + name_); }

    int Order() const override { return order_; }
    DummyController* Contoller() const override { return contoller_; }
    void SetContoller(DummyController* contoller) override { contoller_ = contoller; }
    void OnAdd(DummyController&) override { log_.push_back(name_ + ".add"); }
    void OnRemove(DummyController&) override { log_.push_back(name_ + ".remove"); }
    void Start() override { log_.push_back(name_ + ".start"); }
    // The name and the log are used again after the probe has taken itself off the stack, so
    // freeing it inside RemoveBehaviour would make this method run on a dead object.
    void Update() override {
        log_.push_back(name_ + ".update");
        if (removeSelfOnUpdate && contoller_) {
            contoller_->RemoveBehaviour(*this);
            // Still alive: the controller frees it only after this call returns.
            log_.push_back(name_ + ".after-remove");
        }
    }
    void Stop() override { log_.push_back(name_ + ".stop"); }

    bool removeSelfOnUpdate = false;

private:
    std::string name_;
    int order_;
    Log& log_;
    DummyController* contoller_ = nullptr;
};

// Differs from Probe in its dynamic type alone, to tell an exact type match from one that accepts
// subclasses.
class OtherProbe : public Probe {
public:
    using Probe::Probe;
};

class DummyControllerStackTest : public ::testing::Test {
protected:
    // The controller owns the probe from here on. The returned pointer is good until the
    // controller frees it by removal, replacement or its own end.
    Probe* Push(const std::string& name, int order) {
        auto probe = std::make_unique<Probe>(name, order, log);
        Probe* raw = probe.get();
        controller->AddBehaviour(std::move(probe));
        return raw;
    }
    // The log since the last call.
    Log Take() { return std::exchange(log, {}); }

    // Lists the orders from the bottom of the stack to the active entry at the top.
    std::vector<int> Orders() const {
        std::vector<int> orders;
        for (IDummyBehaviour* b : controller->Behaviours()) {
            orders.push_back(b->Order());
        }
        return orders;
    }

    // Declared before the world so that it is destroyed after it: probes still on a stack log
    // their end while the world goes down.
    Log log;
    engine::World world{engine::WorldOptions{.seed = 3, .fixedFrameTime = 1.0f / 60.0f}};
    DummyController* controller = world.CreateGameObject("Racer").AddComponent<DummyController>();
};

TEST_F(DummyControllerStackTest,
       AnOrderZeroAddedUnderAnOrderTwoReplacesTheOldOneAndWaitsForTheTop) {
    Push("road", 0);
    EXPECT_EQ(Take(), (Log{"road.add", "road.start"}));
    Probe* idle = Push("idle", 2);
    EXPECT_EQ(Take(), (Log{"road.stop", "idle.add", "idle.start"}));
    // The road was already stopped when the idle covered it, so its replacement brings a remove
    // but no second stop.
    Probe* wall = Push("wall", 0);
    EXPECT_EQ(Take(), (Log{"road.remove", "~road", "wall.add"}))
        << "replaced below the top: the old one is told and freed, the new one is not started";
    EXPECT_EQ(Orders(), (std::vector<int>{0, 2}));
    EXPECT_EQ(controller->Behaviours().front(), wall);

    // The wall gets its first start here, once nothing lies above it. The removed idle is freed
    // last, after the next behaviour is running.
    controller->RemoveBehaviour(*idle);
    EXPECT_EQ(Take(), (Log{"idle.stop", "idle.remove", "wall.start", "~idle"}));
    EXPECT_EQ(controller->ActiveBehaviour(), wall);
}

TEST_F(DummyControllerStackTest, RemovingTheTopRestartsTheBehaviourBeneath) {
    Probe* road = Push("road", 0);
    Probe* stun = Push("stun", 2);
    Take();
    controller->RemoveBehaviour(*stun);
    EXPECT_EQ(Take(), (Log{"stun.stop", "stun.remove", "road.start", "~stun"}))
        << "the order-0 behaviour starts a second time";
    EXPECT_EQ(controller->ActiveBehaviour(), road);
}

TEST_F(DummyControllerStackTest, ReplacingTheActiveOrderStopsItFirstAndStartsTheNewOne) {
    Push("idle", 2);
    Push("road", 0);
    Take();
    // The old entry is stopped, told and freed before the new one is added. The road beneath is
    // not started in between, although the top is empty for a moment.
    Push("stun", 2);
    EXPECT_EQ(Take(), (Log{"idle.stop", "idle.remove", "~idle", "stun.add", "stun.start"}));
    EXPECT_EQ(Orders(), (std::vector<int>{0, 2}));
}

TEST_F(DummyControllerStackTest, EntriesAreKeptSortedByOrderWhateverTheAddingOrder) {
    // The highest order comes first, so the later two slide in beneath a running entry.
    Push("finish", 2);
    Push("wall", 1);
    Push("road", 0);
    EXPECT_EQ(Orders(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Take(), (Log{"finish.add", "finish.start", "wall.add", "road.add"}))
        << "entries added below the top are neither started nor stop the top";
}

TEST_F(DummyControllerStackTest, RemovingAnEntryBelowTheTopTellsItNothing) {
    Probe* road = Push("road", 0);
    Push("stun", 2);
    Take();
    controller->RemoveBehaviour(*road);
    EXPECT_EQ(Take(), (Log{"~road"})) << "not stopped, not told, only freed";
    EXPECT_EQ(Orders(), (std::vector<int>{2}));

    // This probe belongs to the test's own scope. The controller must leave it alone, as freeing
    // it would destroy it twice.
    Probe stranger("stranger", 0, log);
    controller->RemoveBehaviour(stranger);
    EXPECT_EQ(Orders(), (std::vector<int>{2})) << "an entry not on the stack is ignored";
}

TEST_F(DummyControllerStackTest, RemovingByTypeTakesExactlyThatTypeInStackOrder) {
    Push("road", 0);
    auto other = std::make_unique<OtherProbe>("other", 1, log);
    controller->AddBehaviour(std::move(other));
    Push("idle", 2);
    Take();
    // Takes the road silently from below, then the idle from the top with stop and remove. That
    // uncovers the subtype entry of order 1, which starts before the idle is freed.
    controller->RemoveBehaviour<Probe>();
    EXPECT_EQ(Take(), (Log{"~road", "idle.stop", "idle.remove", "other.start", "~idle"}));
    EXPECT_EQ(Orders(), (std::vector<int>{1})) << "a subtype does not count";
    EXPECT_TRUE(controller->HasBehaviour<Probe>()) << "HasBehaviour counts subtypes";
    EXPECT_FALSE(controller->HasBehaviour<IdleBehaviour>());
}

TEST_F(DummyControllerStackTest, ABehaviourRemovingItselfInItsUpdateIsFreedAfterTheUpdate) {
    Push("road", 0);
    Probe* stun = Push("stun", 2);
    stun->removeSelfOnUpdate = true;
    Take();
    // The road starts within this frame but gets no update until the next one, because the frame's
    // update already went to the stun.
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Log{"stun.update", "stun.stop", "stun.remove", "road.start",
                           "stun.after-remove", "~stun"}));
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Log{"road.update"}));
}

TEST_F(DummyControllerStackTest, TheControllerFreesWhatIsLeftWhenItGoes) {
    Push("road", 0);
    Push("stun", 2);
    Take();
    world.DestroyImmediate(*controller->gameObject());
    Log ends = Take();
    // The order in which the leftovers are freed is not part of the contract, so the log is sorted
    // before comparing.
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (Log{"~road", "~stun"})) << "freed without being stopped or told";
}

TEST_F(DummyControllerStackTest, AssetsAreCopiedPerRacerAndTheCopiesCountDownApart) {
    StunBehaviour asset;
    asset.SetName("ObstacleStun");
    asset.timeStun = 1.0f;
    RoadBehaviour road;
    IdleBehaviour wait;
    DummyController* other = world.CreateGameObject("Bot").AddComponent<DummyController>();
    // Both racers receive the same two assets, so any state kept in the asset itself would show up
    // in the other racer.
    for (DummyController* racer : {controller, other}) {
        racer->AddBehaviour(road);
        racer->AddBehaviour(wait);
    }

    controller->AddBehaviour(asset);
    auto* first = dynamic_cast<StunBehaviour*>(controller->ActiveBehaviour());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &asset);
    EXPECT_EQ(first->name(), "ObstacleStun");
    EXPECT_EQ(first->Contoller(), controller);
    EXPECT_EQ(asset.Contoller(), nullptr) << "the shared asset is never touched";
    EXPECT_FALSE(controller->HasBehaviour<IdleBehaviour>()) << "the stun took the idle's place";
    // The stun has the idle's order and replaced it, so a later call to lift the idle must not end
    // the stun.
    controller->RemoveBehaviour<IdleBehaviour>();
    EXPECT_EQ(controller->ActiveBehaviour(), first) << "lifting the idle finds nothing";

    world.RunFor(0.5);
    other->AddBehaviour(asset);
    auto* second = dynamic_cast<StunBehaviour*>(other->ActiveBehaviour());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->timeStun, 1.0f);
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s.
    EXPECT_NEAR(first->timeStun, 0.5f, 0.02f);

    // The first stun has now run 1.02 s of its 1 s. The second began 0.5 s later and has about
    // 0.48 s to go, which the last run of 0.5 s uses up.
    world.RunFor(0.52);
    EXPECT_FALSE(controller->HasBehaviour<StunBehaviour>()) << "the first stun is over";
    EXPECT_NE(dynamic_cast<RoadBehaviour*>(controller->ActiveBehaviour()), nullptr)
        << "and the racer runs on at once";
    EXPECT_TRUE(other->HasBehaviour<StunBehaviour>()) << "the second runs for its own second";
    world.RunFor(0.5);
    EXPECT_FALSE(other->HasBehaviour<StunBehaviour>());
    EXPECT_FLOAT_EQ(asset.timeStun, 1.0f);
}

TEST_F(DummyControllerStackTest, AStunLastsItsTimeToTheFrame) {
    StunBehaviour asset;
    asset.timeStun = 0.5f;
    RoadBehaviour road;
    controller->AddBehaviour(road);
    controller->AddBehaviour(asset);
    // Half a second is 30 frames of 1/60 s, so one is left after 29. The two steps that follow
    // allow a frame for rounding in the summed time.
    world.StepFrames(29);
    EXPECT_TRUE(controller->HasBehaviour<StunBehaviour>()) << "29 of 30 frames";
    world.StepFrames(2);
    EXPECT_FALSE(controller->HasBehaviour<StunBehaviour>());
}

}  // namespace
