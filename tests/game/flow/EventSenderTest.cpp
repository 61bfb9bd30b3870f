/*
 * Checks that EventSender keeps its listeners in registration order without duplicates and hands a
 * dispatch to those that implement the requested interface. Plain structs act as listeners, and
 * the callbacks note whom they reached. Several tests change the registrations from inside a
 * running dispatch. The last one uses components that register themselves with the global sender
 * for as long as they are enabled.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/flow/Singleton.hpp"

using namespace engine;
using namespace splice;

namespace {

// Records which listeners a dispatch reached; the level operations themselves are not called
// because the tests have no level.
struct Runner : ILevelRun {
    std::string name;
    // Optional hook, run while the dispatch is still going on, through which a test can register
    // or unregister listeners in the middle of it.
    std::function<void()> onDispatch;
    explicit Runner(std::string n) : name(std::move(n)) {}
    void OnRunLevel(Level&) override {}
};
struct Completer : ILevelComplete {
    void OnLevelComplete(Level&) override {}
};
// Implements two callbacks, so it reaches IEventListener along two paths.
struct RunnerAndCompleter : ILevelRun, ILevelComplete {
    void OnRunLevel(Level&) override {}
    void OnLevelComplete(Level&) override {}
};

class EventSenderTest : public ::testing::Test {
protected:
    EventSender sender;
    std::vector<std::string> reached;

    void DispatchRun() {
        sender.Execute<ILevelRun>([&](ILevelRun& listener) {
            // The cast to a reference throws for any other type, so tests that use this helper
            // register Runner objects only. The name is noted before the hook runs, so a runner
            // that removes itself is still recorded.
            auto& runner = dynamic_cast<Runner&>(listener);
            reached.push_back(runner.name);
            if (runner.onDispatch) {
                runner.onDispatch();
            }
        });
    }
};

TEST_F(EventSenderTest, ARepeatedRegistrationIsOneEntryCalledOnce) {
    Runner a("a");
    sender.Register(&a);
    sender.Register(&a);
    // Null is ignored: the count stays at the one entry for `a`.
    sender.Register(nullptr);
    EXPECT_EQ(sender.Count(), 1u);
    DispatchRun();
    EXPECT_EQ(reached, (std::vector<std::string>{"a"}));

    sender.Unregister(&a);
    sender.Unregister(&a);
    EXPECT_FALSE(sender.IsRegistered(&a));
    DispatchRun();
    EXPECT_EQ(reached.size(), 1u);
}

TEST_F(EventSenderTest, DispatchReachesOnlyTheListenersOfThatInterfaceInRegistrationOrder) {
    Completer completer;
    RunnerAndCompleter both;
    Runner runner("runner");
    sender.Register(&completer);
    // The object is entered once through each of its interfaces and must still be recognized as
    // one listener, so completer, both and runner make 3.
    sender.Register(static_cast<ILevelRun*>(&both));
    sender.Register(static_cast<ILevelComplete*>(&both));  // the same listener
    sender.Register(&runner);
    EXPECT_EQ(sender.Count(), 3u);

    std::vector<IEventListener*> runs;
    sender.Execute<ILevelRun>([&](ILevelRun& l) { runs.push_back(&l); });
    EXPECT_EQ(runs, (std::vector<IEventListener*>{&both, &runner}));

    std::vector<IEventListener*> completes;
    EventSender::ExecuteCallback<ILevelComplete> record = [&](ILevelComplete& l) {
        completes.push_back(&l);
    };
    sender.Execute<ILevelComplete>(record);
    EXPECT_EQ(completes, (std::vector<IEventListener*>{&completer, &both}));

    int selects = 0;
    sender.Execute<ILevelSelectRoad>([&](ILevelSelectRoad&) { ++selects; });
    EXPECT_EQ(selects, 0);
}

TEST_F(EventSenderTest, ADispatchWithNoListenersDoesNothing) {
    int calls = 0;
    sender.Execute<ILevelRun>([&](ILevelRun&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(sender.Count(), 0u);
}

TEST_F(EventSenderTest, AListenerRegisteredDuringADispatchIsReachedInIt) {
    Runner a("a");
    Runner late("late");
    // The new entry goes behind `a`, where the running dispatch has not been yet, so it is reached
    // in the same pass.
    a.onDispatch = [&] { sender.Register(&late); };
    sender.Register(&a);
    DispatchRun();
    EXPECT_EQ(reached, (std::vector<std::string>{"a", "late"}));
}

TEST_F(EventSenderTest, AListenerUnregisteredDuringADispatchIsSkippedAndTheRestAreReached) {
    Runner a("a");
    Runner b("b");
    Runner c("c");
    // Removes the entry being called and the one after it. The dispatch must neither call `b` nor
    // lose its place and miss `c`.
    a.onDispatch = [&] {
        sender.Unregister(&a);
        sender.Unregister(&b);
    };
    sender.Register(&a);
    sender.Register(&b);
    sender.Register(&c);
    DispatchRun();
    EXPECT_EQ(reached, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(sender.Count(), 1u);

    reached.clear();
    // Clears the whole sender from inside the callback; the dispatch has to end cleanly with no
    // entries left.
    c.onDispatch = [&] { sender.Dispose(); };
    DispatchRun();
    EXPECT_EQ(reached, (std::vector<std::string>{"c"}));
    EXPECT_EQ(sender.Count(), 0u);
}

TEST(EventSenderGlobalTest, GlobalIsOneInstance) {
    EXPECT_EQ(&EventSender::Global(), &EventSender::Global());
}

class RunListener : public EnabledEventListener<>, public ILevelRun {
public:
    void OnRunLevel(Level&) override {}
};

// Hands its Singleton base to the listener template, so that a manager is registered in the same
// way as an ordinary component.
class ManagerListener : public EnabledEventListener<Singleton<ManagerListener>>,
                        public ILevelComplete {
public:
    void OnLevelComplete(Level&) override {}
};

TEST(EnabledEventListenerTest, AComponentIsRegisteredExactlyWhileEnabled) {
    EventSender& global = EventSender::Global();
    // The global sender is shared by the whole process, so the counts are compared with this
    // starting value and not with zero.
    const size_t before = global.Count();
    {
        // Lives in an inner block, so that it is destroyed before the final count is taken.
        World world;
        GameObject& object = world.CreateGameObject("listener");
        auto* listener = object.AddComponent<RunListener>();
        EXPECT_TRUE(global.IsRegistered(listener));
        object.SetActive(false);
        EXPECT_FALSE(global.IsRegistered(listener));
        object.SetActive(true);
        // The object is active again, so this tests the component's own switch apart from the
        // object's.
        listener->SetEnabled(false);
        EXPECT_FALSE(global.IsRegistered(listener));
        listener->SetEnabled(true);

        // No manager was added to the world by hand; asking for the instance supplies one, already
        // registered. With the listener above, that makes two new entries.
        ManagerListener* manager = ManagerListener::Instance();
        EXPECT_TRUE(global.IsRegistered(manager));
        EXPECT_EQ(global.Count(), before + 2);
    }
    EXPECT_EQ(global.Count(), before) << "a world going away takes its listeners along";
}

}  // namespace
