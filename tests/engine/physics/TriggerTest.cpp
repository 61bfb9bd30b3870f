/*
 * Checks when trigger contacts begin and end, who is told, and in what order. A listener component
 * writes each callback as a line of text into one shared log; a test moves, disables or destroys
 * objects, steps the world, then takes the log and compares it with the lines it expects. New
 * contacts are reported by a step, while an object that goes away ends its contacts at once.
 * Listeners must be cut off from the log before the fixture is torn down.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsTestSupport.hpp"

using namespace engine;

namespace {

// Writes "object:Enter(other)" / "object:Exit(other)" for every report it hears.
struct ContactLog : Component {
    // Not owned. Null means stay silent, which TearDown uses.
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        if (!log) {
            return;
        }
        // Written before `onEnter` runs, because that hook may destroy `other` and its name could
        // not be read afterwards.
        log->push_back(gameObject()->name() + ":Enter(" + other.gameObject()->name() + ")");
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override {
        if (!log) {
            return;
        }
        log->push_back(gameObject()->name() + ":Exit(" + other.gameObject()->name() + ")");
    }
};

class PhysicsTriggerTest : public physics_test::PhysicsFixture {
protected:
    // One log for all listeners, so the order of calls across objects can be checked.
    std::vector<std::string> log;
    std::vector<Ref<ContactLog>> listeners;

    // The world outlives `log` and reports exits as it tears its objects down.
    void TearDown() override {
        for (const auto& listener : listeners) {
            // Tests destroy some of the listening objects, so a Ref may be empty by now.
            if (listener) {
                listener->log = nullptr;
            }
        }
    }

    ContactLog& Listen(Collider& collider) {
        auto* listener = collider.gameObject()->AddComponent<ContactLog>();
        listener->log = &log;
        listeners.emplace_back(listener);
        return *listener;
    }
    // Empties the log as it returns it, so each check sees just the reports since the previous
    // one.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(PhysicsTriggerTest, EnterOnceOnBothSidesThenExitWhenApart) {
    // The gate reaches from -1 to 1 on each axis. Neither side has a rigidbody; moving the
    // transform is enough to start and end a contact.
    BoxCollider& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("ball", {-5, 0, 0});
    Listen(gate);
    Listen(ball);
    world.StepFrames(3);
    EXPECT_TRUE(Take().empty());
    // The ball's radius is 0.5, so its edge is at 1.01, a gap of 0.01. A loose bounds test could
    // report a contact here.
    ball.transform()->SetPosition({1.51f, 0, 0});  // a hair from the gate's face
    world.StepFrames(2);
    EXPECT_TRUE(Take().empty());

    ball.transform()->SetPosition({0.5f, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"gate:Enter(ball)", "ball:Enter(gate)"}));
    world.StepFrames(10);  // still inside: nothing new
    EXPECT_TRUE(Take().empty());
    // One contact, though it was reported to two sides.
    EXPECT_EQ(physics().triggerContactCount(), 1u);

    ball.transform()->SetPosition({5, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"gate:Exit(ball)", "ball:Exit(gate)"}));
    world.StepFrames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics().triggerContactCount(), 0u);
}

TEST_F(PhysicsTriggerTest, ContactsAtRestLastThroughLongRestsAndEndWhenEitherSideMoves) {
    // Nothing here moves for long stretches: the physics lets resting objects sleep, and their
    // contacts must stay as they were until one side moves again.
    BoxCollider& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    // The brick fills x = 0.25 to 0.75 and the wall -0.75 to -0.25. Both are inside the gate and
    // clear of each other.
    BoxCollider& brick = Box("brick", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    brick.gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    BoxCollider& wall = Box("wall", {-0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});  // no body at all
    // The gate alone listens, so each contact gives one line, not two.
    Listen(gate);
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"gate:Enter(brick)", "gate:Enter(wall)"}));
    world.StepFrames(300);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics().triggerContactCount(), 2u);

    // This time the trigger moves away while the others sleep; further down the gate rests and
    // they move.
    gate.transform()->SetPosition({0, 10, 0});
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"gate:Exit(brick)", "gate:Exit(wall)"}));
    world.StepFrames(300);
    gate.transform()->SetPosition({0, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"gate:Enter(brick)", "gate:Enter(wall)"}));
    world.StepFrames(300);

    // One has a body and one has none, yet both exits must come in the same step.
    brick.transform()->SetPosition({5, 0, 0});
    wall.transform()->SetPosition({-5, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"gate:Exit(brick)", "gate:Exit(wall)"}));
    EXPECT_EQ(physics().triggerContactCount(), 0u);
}

TEST_F(PhysicsTriggerTest, KinematicAndDynamicBodiesReachTriggers) {
    BoxCollider& gate = Box("gate", {0, 0, 0}, {4, 1, 4}, true);
    Listen(gate);
    // A racer: kinematic root, its volume one level down.
    GameObject& racer = Make("racer", {-6, 0, 0});
    // Kinematic, so the loop steers it by its transform and gravity leaves it alone.
    racer.AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject& volume = Make("volume", {-6, 0, 0}, &racer.transform());
    volume.AddComponent<CapsuleCollider>();
    // A stone that falls through.
    SphereCollider& stone = Sphere("stone", {1, 3, 1}, 0.25f);
    stone.gameObject()->AddComponent<Rigidbody>();

    for (int frame = 0; frame < 60; ++frame) {
        // Runs from -6 to 5.8 in steps of 0.2, well below the gate's width of 4, so the racer
        // cannot jump across it unseen.
        racer.transform().SetPosition({-6.0f + 0.2f * frame, 0, 0});
        world.StepFrames(1);
    }
    // The racer and the stone cross independently, so the lines are counted and their order is
    // left open. A count of 1 also rules out flicker at the edges.
    const Lines heard = Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "gate:Enter(volume)"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "gate:Exit(volume)"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "gate:Enter(stone)"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "gate:Exit(stone)"), 1);
    // In 1.2 s a free fall covers about 7 units, from y = 3 to about -4. A stone held up by the
    // gate would rest at 0.75.
    EXPECT_LT(stone.transform()->position().y, -1.0f);  // a trigger does not hold it up
}

TEST_F(PhysicsTriggerTest, DeactivatingOneSideEndsTheContactForTheOther) {
    BoxCollider& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("ball", {0, 0, 0});
    Listen(gate);
    Listen(ball);
    world.StepFrames(1);
    ASSERT_EQ(Take(), (Lines{"gate:Enter(ball)", "ball:Enter(gate)"}));

    // The exit arrives inside SetActive, before another step. The ball itself, already inactive,
    // hears nothing.
    ball.gameObject()->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"gate:Exit(ball)"}));
    // The exit was already delivered, so later steps must not repeat it.
    world.StepFrames(3);
    EXPECT_TRUE(Take().empty());

    // Coming back is different: the overlap is found again by the next step, and both sides hear a
    // new enter.
    ball.gameObject()->SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"gate:Enter(ball)", "ball:Enter(gate)"}));

    // Just the collider is switched off here. The gate's object and listener stay active, yet it
    // still gets no exit of its own.
    gate.SetEnabled(false);  // the trigger side going away works the same
    EXPECT_EQ(Take(), (Lines{"ball:Exit(gate)"}));
    world.StepFrames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, ReportsComeInInstanceIdOrder) {
    BoxCollider& first = Box("first", {0, 0, 0}, {2, 2, 2}, true);
    BoxCollider& second = Box("second", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("ball", {9, 0, 0});
    // Listeners are added in the opposite order to the colliders, so the expected order cannot
    // come from when they were attached.
    Listen(second);
    Listen(first);
    Listen(ball);
    world.StepFrames(1);
    // The two triggers overlap each other too.
    EXPECT_EQ(Take(), (Lines{"first:Enter(second)", "second:Enter(first)"}));

    ball.transform()->SetPosition({0, 0, 0});
    world.StepFrames(1);
    // Contacts are sorted by their members, and both sides of one contact are told before the next
    // begins.
    EXPECT_EQ(Take(), (Lines{"first:Enter(ball)", "ball:Enter(first)", "second:Enter(ball)",
                             "ball:Enter(second)"}));
}

TEST_F(PhysicsTriggerTest, PartsOfOneBodyDoNotTriggerEachOther) {
    GameObject& root = Make("root", {0, 0, 0});
    // Without gravity the body stays in place, and nothing but the overlap is tested.
    root.AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* solid = root.AddComponent<BoxCollider>();
    // Sits inside the root's box, so a contact would surely be found if belonging to the same body
    // did not rule it out.
    GameObject& sensor = Make("sensor", {0, 0, 0}, &root.transform());
    auto* trigger = sensor.AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    Listen(*solid);
    world.StepFrames(3);
    EXPECT_TRUE(Take().empty());
    // The sensor has no body of its own and uses its parent's, which is what makes the two parts
    // of one body.
    EXPECT_EQ(trigger->attachedRigidbody(), root.GetComponent<Rigidbody>());
}

TEST_F(PhysicsTriggerTest, DestroyingEitherSideDuringEnterIsSafe) {
    BoxCollider& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = Sphere("ball", {0, 0, 0});
    // Overlaps the ball too, but neither is a trigger, so that pair is not reported.
    SphereCollider& bystander = Sphere("bystander", {0.5f, 0, 0});
    Listen(ball);
    Listen(bystander);
    // The gate was created first, so it is told first in each contact and can act before the
    // visitor hears anything.
    ContactLog& gateLog = Listen(gate);
    // The gate removes whatever touches it, at once.
    gateLog.onEnter = [&](Collider& other) { world.DestroyImmediate(*other.gameObject()); };
    world.StepFrames(1);
    // Each visitor was destroyed before it could hear its own enter; the gate heard both
    // enters and, as each left, the exit.
    EXPECT_EQ(Take(), (Lines{"gate:Enter(ball)", "gate:Exit(ball)", "gate:Enter(bystander)",
                             "gate:Exit(bystander)"}));
    EXPECT_EQ(physics().triggerContactCount(), 0u);
    // The gate is the one collider left.
    EXPECT_EQ(physics().colliderCount(), 1u);

    // Deferred destruction of the trigger itself from its own handler.
    SphereCollider& late = Sphere("late", {9, 0, 0});
    Listen(late);
    // Destroy waits, so the gate survives its own handler and `late` still hears the enter. The
    // exit follows when the gate really goes, and reaches `late` alone.
    gateLog.onEnter = [&](Collider&) { world.Destroy(*gate.gameObject()); };
    late.transform()->SetPosition({0, 0, 0});
    world.StepFrames(1);
    EXPECT_EQ(Take(), (Lines{"gate:Enter(late)", "late:Enter(gate)", "late:Exit(gate)"}));
    world.StepFrames(2);
    // The hook ran once; a gate left behind would keep its contact and show up in the count below.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics().triggerContactCount(), 0u);
}

TEST_F(PhysicsTriggerTest, AThrowingHandlerIsLoggedAndTheOtherSideStillHears) {
    struct Thrower : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("bad handler"); }
    };
    BoxCollider& gate = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
    // On the gate, which is told first: its exception comes before the ball's turn and must not
    // cancel it.
    gate.gameObject()->AddComponent<Thrower>();
    SphereCollider& ball = Sphere("ball", {0, 0, 0});
    Listen(ball);
    // Starts before the step, since the error is logged while contacts are being reported.
    LogCapture capture;
    world.StepFrames(1);
    // The message names the callback and carries the exception's own text.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "OnTriggerEnter: bad handler"));
    EXPECT_EQ(Take(), (Lines{"ball:Enter(gate)"}));
}

}  // namespace
