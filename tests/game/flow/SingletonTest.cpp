/*
 * Covers a singleton component's life: registration, lookup or creation on demand, renewal after
 * destruction, and one instance per world. A small subclass counts its set-ups, so the tests can
 * tell that set-up is not repeated when both Instance and Awake reach the same component. The last
 * test uses the same fixture to check the launch timer's text and reset.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/flow/LaunchTimer.hpp"
#include "game/flow/Singleton.hpp"

using namespace engine;
using namespace splice;

namespace {

class Manager : public Singleton<Manager> {
public:
    int setups = 0;
    bool awoken = false;
    bool awokeAfterSetup = false;

protected:
    void Setup() override { ++setups; }
    void Awake() override {
        // The base runs first, so awokeAfterSetup takes in a Setup made there as well as an
        // earlier one.
        Singleton<Manager>::Awake();
        awoken = true;
        awokeAfterSetup = setups > 0;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    World world{WorldOptions{.seed = 1, .fixedFrameTime = 0.1f}};
};

TEST_F(SingletonTest, TheFirstComponentRegistersAndASecondIsIgnored) {
    GameObject& first = world.CreateGameObject("first");
    auto* one = first.AddComponent<Manager>();
    GameObject& second = world.CreateGameObject("second");
    auto* two = second.AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance(), one);
    EXPECT_EQ(one->setups, 1);
    EXPECT_EQ(two->setups, 0);
    EXPECT_TRUE(two->awoken) << "the newcomer lives on, unregistered";
    world.StepFrames(1);
    EXPECT_EQ(Manager::Instance(), one);
}

TEST_F(SingletonTest, InstanceCreatesABracketedObjectWhenNoneIsInTheScene) {
    Manager* created = Manager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name(), "[Manager]");
    EXPECT_EQ(world.Find("[Manager]"), created->gameObject());
    EXPECT_EQ(created->setups, 1);
    EXPECT_EQ(Manager::Instance(), created);
    EXPECT_EQ(created->setups, 1);
}

TEST_F(SingletonTest, InstanceSetsUpAComponentThatHasNotAwokenYet) {
    GameObject& root = world.CreateGameObject("root");
    // An inactive parent holds Awake back from components added below it.
    root.SetActive(false);
    GameObject& holder = world.CreateGameObject("holder", &root.transform());
    auto* manager = holder.AddComponent<Manager>();
    ASSERT_FALSE(manager->awoken);

    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(manager->setups, 1);
    EXPECT_FALSE(manager->awoken);

    root.SetActive(true);
    EXPECT_TRUE(manager->awokeAfterSetup);
    EXPECT_EQ(manager->setups, 1) << "its own Awake finds it registered already";
}

TEST_F(SingletonTest, ADestroyedInstanceIsForgotten) {
    Manager* first = Manager::Instance();
    // The id is compared instead of the pointer, because a new object may be given the address of
    // the destroyed one.
    const int firstId = first->GetInstanceID();
    world.Destroy(*first->gameObject());
    // Destroy takes effect with the frame, so one step is needed before the lookup.
    world.StepFrames(1);

    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_EQ(second->setups, 1);
}

TEST(SingletonWorldsTest, EachWorldGetsItsOwnInstance) {
    int firstId = 0;
    {
        World first;
        firstId = Manager::Instance()->GetInstanceID();
        {
            World nested;  // the current world while it lives
            // The nested world became current when it was built, and its destruction makes the
            // first one current again. Instance therefore gives two different objects, and the
            // lookup after the inner scope returns the older one without a second set-up.
            Manager* inNested = Manager::Instance();
            EXPECT_NE(inNested->GetInstanceID(), firstId);
            EXPECT_EQ(inNested->world(), &nested);
        }
        Manager* back = Manager::Instance();
        EXPECT_EQ(back->GetInstanceID(), firstId) << "found again in the first world";
        EXPECT_EQ(back->setups, 1);
    }
    World later;
    Manager* fresh = Manager::Instance();
    EXPECT_EQ(fresh->world(), &later);
    EXPECT_NE(fresh->GetInstanceID(), firstId);
}

TEST(SingletonWorldsTest, InstanceWithoutAWorldLogsAndReturnsNull) {
    // Plain TEST is used because the fixture's own world would be current; the assertion also
    // catches one left over from elsewhere.
    ASSERT_EQ(World::Current(), nullptr);
    LogCapture log;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Manager.Instance: there is no world to look in"));
}

TEST_F(SingletonTest, LaunchTimerShowsTheStartUpTimeWhenItStartsAndResetsTheStopwatch) {
    LaunchTimer::StartTimer();
    GameObject& object = world.CreateGameObject("timer");
    auto* timer = object.AddComponent<LaunchTimer>();
    EXPECT_TRUE(timer->labelText.empty()) << "it stops the timer when it starts, not on creation";
    world.StepFrames(1);
    // Two decimals are required but the value is left open, since elapsed time varies between
    // runs.
    EXPECT_TRUE(std::regex_match(timer->labelText, std::regex(R"(Loaded Time: \d+\.\d\d s)")))
        << timer->labelText;

    LaunchTimer::StopTimer();
    // The earlier stop reset the stopwatch, so stopping again without a StartTimer gives zero.
    EXPECT_EQ(timer->labelText, "Loaded Time: 0.00 s");
}

}  // namespace
