/*
 * Runs a single bot racer over a 10 unit segment under different behaviours and measures how fast
 * it advances and which state the behaviour is in. Race puts the behaviour on the first segment
 * and builds the racer, ForwardRate moves it to a distance and measures from there, and Active
 * reads the running behaviour. Finish removes the racer so that one test can try several
 * behaviours in turn. The last tests drive the racer past the segment's end to check what it takes
 * along and which successor it picks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/PropertyLinkModifier.hpp"
#include "game/flow/Level.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/behaviours/ClimbingWallBehaviour.hpp"
#include "game/runner/behaviours/FlyBehaviour.hpp"
#include "game/runner/behaviours/IdleBehaviour.hpp"
#include "game/runner/behaviours/PoolBehaviour.hpp"
#include "game/runner/behaviours/RoadBehaviour.hpp"
#include "game/runner/behaviours/RopeBehaviour.hpp"
#include "game/runner/behaviours/StunBehaviour.hpp"
#include "game/runner/behaviours/TravolatorBehaviour.hpp"
#include "tests/game/runner/PathTestWorld.hpp"

using namespace splice;

namespace {

// Has to equal the step of the default PathTestWorld, because ForwardRate uses it to turn frames
// into seconds.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 3.0f;

// A bot racer on two straight segments of 10 linked end to start; the first segment carries
// the behaviour under test and an ability worth kSpeed.
class DummyBehaviourKindsTest : public test::PathTestWorld {
protected:
    DummyBehaviourKindsTest() {
        ability.defaultValue.value = kSpeed;
        first = &MakeStraight("first", {}, 10.0f);
        // Starts where the first segment ends, so a racer leaving the first continues here.
        second = &MakeStraight("second", {0.0f, 0.0f, 10.0f}, 10.0f);
        first->childSegments = {second};
        first->usageProperty = &ability;
        second->behaviour = &road;
        level = world.CreateGameObject("Level").AddComponent<Level>();
        // Made here and not just in Race, so that a test can give the dummy properties before the
        // race starts.
        body = world.CreateGameObject("Dummy").AddComponent<Dummy>();
    }

    // Takes the racer (and its body) away; the next Race builds a fresh one.
    void Finish() {
        // Needs a racer made by Race. Clearing body tells the next Race to create a new one, as
        // the old body goes away with the racer.
        world.DestroyImmediate(*controller->gameObject());
        body = nullptr;
    }

    void Race(DummyBehaviour& behaviour) {
        // Stored as a pointer, so the behaviour has to outlive the race; tests that declare one
        // inside a loop call Finish before it goes out of scope.
        first->behaviour = &behaviour;
        if (!body) {
            body = world.CreateGameObject("Dummy").AddComponent<Dummy>();
        }
        engine::GameObject& root = world.CreateGameObject("Racer");
        controller = root.AddComponent<DummyController>();
        movement = root.AddComponent<PathMovement>();
        controller->Initialize(*level, *first, *body, /*isPlayer=*/false);
        // One tick, so that the behaviour is running before a test looks at it.
        world.StepFrames(1);
    }

    // The forward rate per second over `frames` ticks, from `distance` on.
    float ForwardRate(float from, int frames = 6) {
        // The tick after the jump is left out of the measurement, so the racer moves for frames +
        // 1 ticks in total. Some tests ignore the result and use this just to place the racer.
        movement->SetDistance(from);
        world.StepFrames(1);
        const float start = movement->GetDistance();
        world.StepFrames(frames);
        // At 3 units per second, 6 frames cover 0.3 units in 0.1 s, which gives 3 again. The racer
        // must stay on one segment meanwhile, since the distance is taken along the current one.
        return (movement->GetDistance() - start) / (kFrame * static_cast<float>(frames));
    }

    template <typename T>
    T& Active() {
        // Asks the controller, so the cast checks which kind is running as well as giving access
        // to its state.
        T* active = dynamic_cast<T*>(controller->ActiveBehaviour());
        EXPECT_NE(active, nullptr);
        return *active;
    }

    PropertyData ability;
    RoadBehaviour road;
    PathSegment* first = nullptr;
    PathSegment* second = nullptr;
    Level* level = nullptr;
    Dummy* body = nullptr;
    DummyController* controller = nullptr;
    PathMovement* movement = nullptr;
};

TEST_F(DummyBehaviourKindsTest, RunningFlyingAndSwimmingAdvanceAtTheRacersSpeed) {
    RoadBehaviour run;
    FlyBehaviour fly;
    PoolBehaviour swim;
    for (DummyBehaviour* kind : std::vector<DummyBehaviour*>{&run, &fly, &swim}) {
        SCOPED_TRACE(std::string(kind->TypeName()));
        Race(*kind);
        EXPECT_NEAR(ForwardRate(2.0f), kSpeed, 1e-3f);
        Finish();
    }
}

TEST_F(DummyBehaviourKindsTest, AWallSlowsToHalfAUnitPerSecondNearItsTop) {
    ClimbingWallBehaviour wall;
    // The edge zone begins at 10 - 0.5 = 9.5. The first measurement runs from 2.0 to about 2.35,
    // far below it, and the second starts inside at 9.6. At the full 3 units per second its 11
    // ticks would cover 0.55 and run past the end of the wall.
    wall.edgeLenght = 0.5f;
    Race(wall);
    EXPECT_EQ(Active<ClimbingWallBehaviour>().state, ClimbingWallBehaviour::State::Climb);
    EXPECT_NEAR(ForwardRate(2.0f), kSpeed, 1e-3f);
    EXPECT_NEAR(ForwardRate(9.6f, 10), ClimbingWallBehaviour::kOutClimbSpeed, 1e-3f)
        << "within the edge the climb-out crawls, whatever the speed";
    EXPECT_EQ(Active<ClimbingWallBehaviour>().state, ClimbingWallBehaviour::State::OutClimb);
}

TEST_F(DummyBehaviourKindsTest, RopesAndTravolatorsTakeTheirMinusSpeedOffAndMayPushBack) {
    struct Case {
        float minusSpeed;
        float rate;
    };
    // With a speed of 3 the expected rates are 2 and -1; the negative one shows that the result is
    // not clamped at zero. Starting at 5.0 leaves room to drift backwards.
    for (const Case& c : {Case{1.0f, kSpeed - 1.0f}, Case{4.0f, kSpeed - 4.0f}}) {
        RopeBehaviour rope;
        rope.minusSpeed = c.minusSpeed;
        Race(rope);
        EXPECT_NEAR(ForwardRate(5.0f), c.rate, 1e-3f) << "rope, minus " << c.minusSpeed;
        Finish();

        TravolatorBehaviour belt;
        belt.minusSpeed = c.minusSpeed;
        Race(belt);
        EXPECT_NEAR(ForwardRate(5.0f), c.rate, 1e-3f) << "travolator, minus " << c.minusSpeed;
        Finish();
    }
}

TEST_F(DummyBehaviourKindsTest, TheEndStatesComeWithinTheirMarginOfTheSegmentsEnd) {
    FlyBehaviour fly;
    Race(fly);
    // Two ticks of 0.05 take the racer to about 7.6, still short of 10 - 2 = 8, where the out
    // state begins; 8.1 is already past it.
    ForwardRate(7.5f, 1);
    EXPECT_EQ(Active<FlyBehaviour>().state, FlyBehaviour::State::In);
    ForwardRate(8.1f, 1);
    EXPECT_EQ(Active<FlyBehaviour>().state, FlyBehaviour::State::Out) << "within threshold 2";
    Finish();

    PoolBehaviour pool;
    Race(pool);
    EXPECT_EQ(Active<PoolBehaviour>().statePool, PoolBehaviour::StatePool::InPool);
    // Two ticks at full speed end at about 9.95, close to the end but not yet on the next segment,
    // so the pool is still the active behaviour.
    ForwardRate(9.85f, 1);
    EXPECT_EQ(Active<PoolBehaviour>().statePool, PoolBehaviour::StatePool::OutPool);
    Finish();

    RopeBehaviour rope;
    Race(rope);
    EXPECT_EQ(Active<RopeBehaviour>().stateRope, RopeBehaviour::StateRope::InRope);
    ForwardRate(9.85f, 1);
    EXPECT_EQ(Active<RopeBehaviour>().stateRope, RopeBehaviour::StateRope::OutRope);
}

TEST_F(DummyBehaviourKindsTest, IdleAndStunHoldTheRacerAndTheRunResumesAfterwards) {
    RoadBehaviour run;
    Race(run);
    IdleBehaviour wait;
    // Added on top of the segment's own behaviour, which stays underneath and takes over again
    // once the idle one is removed by type.
    controller->AddBehaviour(wait);
    EXPECT_NEAR(ForwardRate(2.0f), 0.0f, 1e-6f) << "idle";
    controller->RemoveBehaviour<IdleBehaviour>();
    EXPECT_NEAR(ForwardRate(2.0f), kSpeed, 1e-3f);

    StunBehaviour stun;
    stun.timeStun = 0.5f;
    controller->AddBehaviour(stun);
    // 21 ticks last 0.35 s, within the 0.5 s stun. The further 0.5 s below bring the total to 0.85
    // s, well past its end.
    EXPECT_NEAR(ForwardRate(2.0f, 20), 0.0f, 1e-6f) << "stunned";
    world.RunFor(0.5);
    EXPECT_NEAR(ForwardRate(2.0f), kSpeed, 1e-3f) << "the stun has ended by itself";
}

TEST_F(DummyBehaviourKindsTest, TheRacerHandsOnToTheNextSegmentAndItsBehaviour) {
    PropertyData roadAbility;
    // Differs from the wall's 3, so the speed read at the end shows which segment's ability is in
    // force.
    roadAbility.defaultValue.value = 2.0f;
    second->usageProperty = &roadAbility;
    ClimbingWallBehaviour wall;
    Race(wall);
    // Just 0.01 before the end: even at the slow climb-out speed, 0.2 s is enough to cross over.
    movement->SetDistance(9.99f);
    world.RunFor(0.2);
    EXPECT_EQ(movement->CurrentPath(), second);
    EXPECT_NE(dynamic_cast<RoadBehaviour*>(controller->ActiveBehaviour()), nullptr);
    // The wall's behaviour must have been removed, not left beneath the road's.
    EXPECT_EQ(controller->Behaviours().size(), 1u);
    EXPECT_FLOAT_EQ(controller->GetModifyValue(PropertyType::Speed), 2.0f)
        << "the wall's ability went with the wall";
}

TEST_F(DummyBehaviourKindsTest, AtAForkTheRacerTakesTheBranchItHasTheAbilityFor) {
    PropertyData swimAbility;
    PathSegment& plain = MakeStraight("plain", {0.0f, 0.0f, 10.0f}, 10.0f);
    // Both branches lie in the same place and use the same behaviour, so just their order and the
    // required ability tell them apart.
    PathSegment& pool = MakeStraight("pool", {0.0f, 0.0f, 10.0f}, 10.0f);
    plain.order = 0;
    pool.order = 1;
    plain.behaviour = &road;
    pool.behaviour = &road;
    pool.usageProperty = &swimAbility;
    // Replaces the second segment as successor and turns the end of the first into a fork.
    first->childSegments = {&plain, &pool};
    PropertyLinkModifier frogLegs;
    // The link is by the address of swimAbility, the same object the pool segment names as its
    // usageProperty.
    frogLegs.linkProperty = &swimAbility;
    frogLegs.value = 2.0f;
    // Set before Race, which keeps the existing body, so the racer already has the ability when it
    // reaches the fork.
    body->properties = {&frogLegs};

    RoadBehaviour run;
    Race(run);
    movement->SetDistance(9.99f);
    world.RunFor(0.2);
    EXPECT_EQ(movement->CurrentPath(), &pool) << "the higher order, but the dummy can swim";
}

}  // namespace
