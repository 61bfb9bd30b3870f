/*
 * Checks how Event treats its handler list, then how Subscription ties a handler to a scope and to
 * an owning component. Handlers append to a local vector or raise a counter, so order and number
 * of calls can be compared after each raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/core/World.hpp"
#include "engine/events/Event.hpp"

using namespace engine;

TEST(EventTest, HandlersRunInSubscriptionOrderAndUnsubscribeByHandle) {
    Event<int> event;
    std::vector<int> calls;
    SubscriptionId a = event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    event.Invoke(1);
    event.Unsubscribe(a);
    event.Unsubscribe(a);  // twice is harmless
    // An id of 0 must be accepted too and leave the remaining handler in place.
    event.Unsubscribe(0);
    event.Invoke(2);
    // Each entry is the value times ten plus the handler's number: 11 and 12 from the first raise,
    // then 22 alone once the first handler is gone.
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 22}));
}

TEST(EventTest, HandlersMayChangeTheListDuringARaise) {
    Event<> event;
    std::vector<char> calls;
    // Declared before the lambda because it captures both ids by reference; b gets its real value
    // after the first handler is subscribed.
    SubscriptionId b = 0;
    SubscriptionId self = 0;
    self = event.Subscribe([&] {
        calls.push_back('a');
        event.Unsubscribe(self);                         // removes itself while running
        event.Unsubscribe(b);                            // removes one not yet reached
        event.Subscribe([&] { calls.push_back('n'); });  // runs from the next raise on
    });
    b = event.Subscribe([&] { calls.push_back('b'); });
    event.Subscribe([&] { calls.push_back('c'); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'c', 'n'}));
    // The handlers left are 'c' and 'n'. The first one ran once, so 'n' was added once.
    EXPECT_EQ(event.count(), 2u);
}

TEST(EventTest, NestedRaiseSeesTheSameList) {
    Event<int> event;
    std::vector<int> calls;
    event.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            // Raises the event from inside its own handler; the depth check stops the recursion
            // after one level.
            event.Invoke(1);
        }
    });
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
}

namespace {

// Owns the event as a member, so destroying the component destroys the event with it.
struct Bell : engine::Component {
    engine::Event<int> rung;
};

TEST(SubscriptionTest, UndoesOnResetOnDestructionAndNotAfterItsOwnerIsGone) {
    engine::World world;
    Bell* bell = world.CreateGameObject("Bell").AddComponent<Bell>();
    int heard = 0;
    {
        engine::Subscription scoped =
            engine::Subscription::To(bell, bell->rung, [&heard](int) { ++heard; });
        bell->rung.Invoke(1);
        EXPECT_EQ(heard, 1);
    }
    bell->rung.Invoke(2);  // the scope ended: no longer heard
    EXPECT_EQ(heard, 1);

    engine::Subscription kept =
        engine::Subscription::To(bell, bell->rung, [&heard](int) { ++heard; });
    kept.Reset();
    kept.Reset();  // twice is harmless
    bell->rung.Invoke(3);
    EXPECT_EQ(heard, 1);

    engine::Subscription orphan = engine::Subscription::To(bell, bell->rung, [](int) {});
    world.Destroy(*bell->gameObject());
    // Destroy is deferred, so a frame must pass before the bell and its event are really gone.
    world.StepFrames(1);
    orphan.Reset();  // the event went with its owner; nothing to touch
    EXPECT_FALSE(orphan.active());
}

}  // namespace
