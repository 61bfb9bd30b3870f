/*
 * Drives a racer's DummyController through modifier sums, start-up, segment events, finger
 * steering, body turning and teardown in a stepped World. The fixture builds the racer, a loose
 * body and a start segment; a test either calls Initialize, which joins them, or sets the dummy by
 * hand to look at modifiers alone. Speed is read back as the product of the modifiers on the
 * controller, which change when an ability is added or removed, directly or through the movement's
 * segment events. Touches go into the InputHandler and reach the controller's velocities on the
 * next frame, so steering tests step the world before they look.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/PropertyLinkModifier.hpp"
#include "game/flow/Level.hpp"
#include "game/laboratory/CameraController.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/behaviours/IdleBehaviour.hpp"
#include "game/runner/behaviours/RoadBehaviour.hpp"
#include "tests/game/runner/PathTestWorld.hpp"

using namespace splice;

namespace {

// Leaves modifactorType at its default, which the tests expect to act as a factor: 2 and 1.5 give
// 3.
PropertyModifier Modifier(PropertyType type, float value) {
    PropertyModifier modifier;
    modifier.propertyType = type;
    modifier.value = value;
    return modifier;
}

// The link keeps the address of the ability, so the PropertyData must outlive it; the fixture's
// members do.
PropertyLinkModifier Link(PropertyData& ability, float value,
                          PropertyModifierType kind = PropertyModifierType::Mul,
                          PropertyType type = PropertyType::Speed) {
    PropertyLinkModifier link;
    link.linkProperty = &ability;
    link.value = value;
    link.modifactorType = kind;
    link.propertyType = type;
    return link;
}

// A racer as the template builds it (controller, movement, camera controller, a collision
// volume child), a dummy body, a level and a start segment.
class DummyControllerRacerTest : public ::testing::Test {
protected:
    DummyControllerRacerTest() {
        swim.SetName("SwimSpeed");
        swim.defaultValue = Modifier(PropertyType::Speed, 0.5f);
        // This kind does not silence an ability's own default value: adding swim still brings the
        // speed to 0.5. A morph's link of the same kind adds no factor, as a test below shows.
        swim.defaultValue.modifactorType = PropertyModifierType::Default;
        road.SetName("RoadSpeed");
        road.defaultValue = Modifier(PropertyType::Speed, 6.0f);

        engine::GameObject& root = world.CreateGameObject("Racer");
        controller = root.AddComponent<DummyController>();
        movement = root.AddComponent<PathMovement>();
        camera = root.AddComponent<CameraController>();
        volume = &world.CreateGameObject("Volume", &root.transform());
        volume->AddComponent<engine::CapsuleCollider>()->isTrigger = true;
        // Maps -1..1 onto -0.5..0.5, so an input of 1 gives 0.5 and an input of -0.5 gives -0.25.
        controller->controllCurve = engine::AnimationCurve::Linear(-1.0f, -0.5f, 1.0f, 0.5f);

        body = world.CreateGameObject("Dummy").AddComponent<Dummy>();
        // An offset other than zero lets a test tell whether taking the body as a child keeps its
        // local pose.
        body->transform()->SetLocalPosition({0.0f, 0.0f, 0.25f});
        level = world.CreateGameObject("Level").AddComponent<Level>();
        engine::GameObject& startObject = world.CreateGameObject("Start");
        // Stays inactive until the path has its anchors and the segment its size, so that
        // activation meets a complete segment.
        startObject.SetActive(false);
        startObject.AddComponent<engine::PathCreator>()->SetAnchors({{0, 0, 0}, {0, 0, 10}});
        start = startObject.AddComponent<PathSegment>();
        start->size = {4.5f, 0.0f};
        startObject.SetActive(true);
        start->behaviour = &roadRun;
        start->usageProperty = &road;
        surface = world.CreateGameObject("Surface").AddComponent<InputHandler>();
    }
    // The pointer is static and would otherwise carry the last touch of one test into the next.
    ~DummyControllerRacerTest() override { InputHandler::data = nullptr; }

    // Call it after the test has set authoredBehaviours and the like, since the stack is built
    // from them here.
    void Initialize(bool isPlayer) { controller->Initialize(*level, *start, *body, isPlayer); }

    float Speed() { return controller->GetModifyValue(PropertyType::Speed); }

    engine::World world{engine::WorldOptions{.seed = 5, .fixedFrameTime = 1.0f / 60.0f}};
    PropertyData swim;
    PropertyData road;
    RoadBehaviour roadRun;
    IdleBehaviour startIdle;
    DummyController* controller = nullptr;
    PathMovement* movement = nullptr;
    CameraController* camera = nullptr;
    engine::GameObject* volume = nullptr;
    Dummy* body = nullptr;
    Level* level = nullptr;
    PathSegment* start = nullptr;
    InputHandler* surface = nullptr;
};

// The value is a product per type that starts from 1: Damage gives 1 * 2 * 1.5 = 3 while the Speed
// entry of 7 stays out of it. Taking the 2 away leaves 1.5.
TEST_F(DummyControllerRacerTest, ModifierValuesMultiplyByTypeFromOne) {
    EXPECT_FLOAT_EQ(controller->GetModifyValue(PropertyType::Damage), 1.0f);
    PropertyModifier two = Modifier(PropertyType::Damage, 2.0f);
    PropertyModifier oneAndHalf = Modifier(PropertyType::Damage, 1.5f);
    PropertyModifier speed = Modifier(PropertyType::Speed, 7.0f);
    controller->AddPropertyModify(two);
    controller->AddPropertyModify(oneAndHalf);
    controller->AddPropertyModify(speed);
    EXPECT_FLOAT_EQ(controller->GetModifyValue(PropertyType::Damage), 3.0f);
    EXPECT_FLOAT_EQ(Speed(), 7.0f);
    controller->RemovePropertyModify(two);
    EXPECT_FLOAT_EQ(controller->GetModifyValue(PropertyType::Damage), 1.5f);
    EXPECT_FLOAT_EQ(two.value, 2.0f) << "a handed-in modifier stays its owner's";
}

TEST_F(DummyControllerRacerTest, AnAbilityAddsItsDefaultAndTheDummysLastMatchingModifier) {
    PropertyLinkModifier frog = Link(swim, 2.0f);
    PropertyLinkModifier duck = Link(swim, 3.0f);
    PropertyLinkModifier punch =
        Link(swim, 9.0f, PropertyModifierType::Mul, PropertyType::Fighting);
    PropertyLinkModifier runner = Link(road, 5.0f);
    body->properties = {&frog, &duck, &punch, &runner};
    // Set by hand instead of through Initialize, which would also switch on the start segment's
    // ability and multiply its 6 into the speed.
    controller->dummy = body;

    // Of the four links, punch has the wrong type and runner the wrong ability. That leaves frog
    // and duck, and duck stands later, so the result is 0.5 * 3 = 1.5.
    controller->AddModify(&swim);
    EXPECT_FLOAT_EQ(Speed(), 0.5f * 3.0f) << "the later morph wins; fighting ones never count";
    // One entry is the ability's default, the other a copy of duck. Both carry the ability's id,
    // which sets them apart from the balance entry added next.
    ASSERT_EQ(controller->Modifiers().size(), 2u);
    EXPECT_EQ(controller->Modifiers()[0]->Id(), swim.GetInstanceID());
    EXPECT_EQ(controller->Modifiers()[1]->Id(), swim.GetInstanceID());
    EXPECT_EQ(frog.id, 0) << "the dummy's own entries are left alone";

    // With this the product is 1.5 * 1.2 = 1.8; removing swim must bring it down to exactly 1.2.
    PropertyModifier balance = Modifier(PropertyType::Speed, 1.2f);
    controller->AddPropertyModify(balance);
    controller->RemoveModify(&swim);
    EXPECT_FLOAT_EQ(Speed(), 1.2f) << "leaving the segment takes both copies, nothing else";

    // A segment may have no ability, so null has to pass through both calls without touching the
    // list, which still holds balance.
    controller->AddModify(nullptr);
    controller->RemoveModify(nullptr);
    EXPECT_EQ(controller->Modifiers().size(), 1u);
}

// The last match is picked first and its kind looked at afterwards. Falling back to frog would
// give 0.5 * 3 = 1.5 instead of 0.5.
TEST_F(DummyControllerRacerTest, ADefaultKindMorphModifierOpensTheBranchButAddsNoFactor) {
    PropertyLinkModifier frog = Link(swim, 3.0f);
    PropertyLinkModifier marker = Link(swim, 4.0f, PropertyModifierType::Default);
    body->properties = {&frog, &marker};
    controller->dummy = body;
    controller->AddModify(&swim);
    EXPECT_FLOAT_EQ(Speed(), 0.5f) << "the last match is of kind Default: no earlier fallback";

    PathSegment* pool = world.CreateGameObject("Pool").AddComponent<PathSegment>();
    PathSegment* other = world.CreateGameObject("Other").AddComponent<PathSegment>();
    pool->usageProperty = &swim;
    other->usageProperty = &road;
    // A branch is open when the dummy has a Speed link to the segment's usageProperty. The links
    // here name swim, so the pool opens and the road branch does not.
    EXPECT_TRUE(controller->Condition(PathSegment::ProjectData{pool}));
    EXPECT_FALSE(controller->Condition(PathSegment::ProjectData{other}));

    PropertyLinkModifier fight =
        Link(road, 2.0f, PropertyModifierType::Mul, PropertyType::Fighting);
    // This link does name road, so the refusal comes from its Fighting type alone.
    body->properties = {&fight};
    EXPECT_FALSE(controller->Condition(PathSegment::ProjectData{other}))
        << "a fighting modifier is no running ability";
}

TEST_F(DummyControllerRacerTest, ThePlayerIsTaggedTakesItsBodyAndStartsOnTheSegment) {
    controller->authoredBehaviours = {&startIdle};
    Initialize(/*isPlayer=*/true);

    EXPECT_TRUE(controller->IsPlayer());
    EXPECT_EQ(volume->tag(), "Player");
    EXPECT_EQ(body->transform()->parent(), controller->transform());
    EXPECT_FLOAT_EQ(body->transform()->localPosition().z, 0.25f) << "the local pose is kept";
    EXPECT_EQ(controller->Dummy(), body);
    EXPECT_EQ(movement->CurrentPath(), start);
    EXPECT_FLOAT_EQ(Speed(), 6.0f) << "the start segment's ability is on";

    // The stack runs from bottom to top: the start segment's behaviour lies beneath the authored
    // one, and the last entry is the active one.
    const auto& stack = controller->Behaviours();
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_NE(dynamic_cast<RoadBehaviour*>(stack[0]), nullptr);
    EXPECT_NE(stack[0], static_cast<IDummyBehaviour*>(&roadRun)) << "a per-racer copy";
    EXPECT_NE(dynamic_cast<IdleBehaviour*>(stack[1]), nullptr) << "the authored entry on top";
    EXPECT_NE(stack[1], static_cast<IDummyBehaviour*>(&startIdle));
    EXPECT_EQ(stack[1]->Contoller(), controller);
    EXPECT_EQ(startIdle.Contoller(), nullptr);

    // The bot's camera controller is gone after one frame, so the player's is checked after the
    // same step.
    world.StepFrames(1);
    EXPECT_EQ(controller->CameraController(), camera) << "the player keeps its camera";
}

TEST_F(DummyControllerRacerTest, SegmentEventsSwitchTheAbilityAndPushTheSegmentsBehaviour) {
    Initialize(/*isPlayer=*/false);
    PathSegment* pool = world.CreateGameObject("Pool").AddComponent<PathSegment>();
    RoadBehaviour swimRun;
    pool->behaviour = &swimRun;
    pool->usageProperty = &swim;
    IDummyBehaviour* before = controller->ActiveBehaviour();

    // The events are invoked by hand, without any running. The exit takes the road's 6 out and
    // leaves the empty product 1; the entry then brings in swim's 0.5.
    movement->OnExitSegment.Invoke(*movement, *start);
    EXPECT_FLOAT_EQ(Speed(), 1.0f);
    EXPECT_EQ(controller->ActiveBehaviour(), before) << "the behaviour stays until replaced";
    movement->OnEnterSegment.Invoke(*movement, *pool);
    EXPECT_FLOAT_EQ(Speed(), 0.5f);
    ASSERT_EQ(controller->Behaviours().size(), 1u) << "same order: the pool's replaces the road's";
    EXPECT_NE(controller->ActiveBehaviour(), before);
}

TEST_F(DummyControllerRacerTest, TheFingerSteersOnlyWhileItMoves) {
    Initialize(/*isPlayer=*/true);
    engine::PointerEventData finger;
    finger.position = {270.0f, 300.0f};
    surface->OnPointerDown(finger);
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(controller->InputVelocity().x, 0.0f) << "a finger held still";

    // One percent of the screen width per frame is the curve's full input of 1, so steering does
    // not depend on the resolution.
    const float onePercent = engine::Screen::width() * 0.01f;
    finger.delta = {onePercent, 0.0f};
    finger.position.x += onePercent;
    surface->OnDrag(finger);
    world.StepFrames(1);
    EXPECT_NEAR(controller->InputVelocity().x,
                controller->controllCurve.Evaluate(1.0f) * DummyController::XInputSensitivity,
                1e-4);
    EXPECT_FLOAT_EQ(controller->TargetVelocity().x, controller->InputVelocity().x);

    // Half a percent to the left reads the curve at -0.5, which gives -0.25 before the
    // sensitivity.
    finger.delta = {-onePercent * 0.5f, 0.0f};
    finger.position.x -= onePercent * 0.5f;
    surface->OnDrag(finger);
    world.StepFrames(1);
    EXPECT_NEAR(controller->InputVelocity().x,
                controller->controllCurve.Evaluate(-0.5f) * DummyController::XInputSensitivity,
                1e-4);

    world.StepFrames(1);
    EXPECT_FLOAT_EQ(controller->InputVelocity().x, 0.0f)
        << "resting again, though the pointer data keeps its last delta";

    // The delta still holds minus half a percent while the position jumps 40 percent to the right.
    // A full positive result shows that steering follows the change of position and that the input
    // of 40 is limited to 1.
    finger.position.x += onePercent * 40.0f;
    surface->OnDrag(finger);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(controller->InputVelocity().x,
                    controller->controllCurve.Evaluate(1.0f) * DummyController::XInputSensitivity)
        << "clamped to the curve's end";

    surface->OnPointerUp(finger);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(controller->InputVelocity().x, 0.0f);
}

TEST_F(DummyControllerRacerTest, ABotIsTaggedLosesItsCameraAndNeverSteers) {
    Initialize(/*isPlayer=*/false);
    EXPECT_FALSE(controller->IsPlayer());
    EXPECT_EQ(volume->tag(), "Enemy");
    // The camera controller is looked for after a frame, which leaves time for a deferred removal.
    world.StepFrames(1);
    EXPECT_EQ(controller->gameObject()->GetComponent<CameraController>(), nullptr);

    engine::PointerEventData finger;
    finger.position = {100.0f, 100.0f};
    surface->OnPointerDown(finger);
    finger.position.x += 50.0f;
    surface->OnDrag(finger);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(controller->InputVelocity().x, 0.0f);
    surface->OnPointerUp(finger);
}

TEST_F(DummyControllerRacerTest, TheBodyFacesWhereTheRacerGoesAndTiltsBackOnReset) {
    Initialize(/*isPlayer=*/false);
    controller->AddBehaviour(startIdle);  // standing: nothing else turns the body
    const glm::vec3 forward{0.0f, 0.0f, 1.0f};
    const auto facing = [&] { return body->transform()->localRotation() * forward; };
    // The height is dropped before the body turns: (1, 0.5, 1) becomes (1, 0, 1), about (0.71, 0,
    // 0.71) at unit length.
    controller->DummyTill({1.0f, 0.5f, 1.0f}, forward);
    test::ExpectNear(facing(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    // A zero velocity has no direction, so it must neither turn the body nor produce an invalid
    // rotation.
    controller->DummyTill({0.0f, 0.0f, 0.0f}, forward);
    // Standing keeps the heading.
    test::ExpectNear(facing(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    controller->DummyTill({0.0f, 0.0f, -2.0f}, forward);
    // Pushed back, it faces back.
    test::ExpectNear(facing(), -forward);

    controller->DummyTill({1.0f, 0.0f, 1.0f}, forward);
    // The way back is a turn over time: it is still under way after 0.15 s and done by 0.35 s.
    controller->ResetTill();
    world.RunFor(0.15);
    EXPECT_GT(glm::length(facing() - forward), 0.01f) << "still turning";
    world.RunFor(0.2);
    test::ExpectNear(facing(), forward);
}

TEST_F(DummyControllerRacerTest, ADestroyedRacerNoLongerListens) {
    Initialize(/*isPlayer=*/true);
    // OnStartHold is static and may have other listeners, so the test compares counts before and
    // after, not with zero.
    const size_t holds = InputHandler::OnStartHold.count();
    const size_t enters = movement->OnEnterSegment.count();
    // Destroys the controller component alone. The movement lives on and would call into freed
    // memory if its listener or its Condition still led to the controller.
    world.DestroyImmediate(*controller);
    EXPECT_EQ(InputHandler::OnStartHold.count(), holds - 1);
    EXPECT_EQ(movement->OnEnterSegment.count(), enters - 1);
    EXPECT_FALSE(static_cast<bool>(movement->Condition));
}

}  // namespace
