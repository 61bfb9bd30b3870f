/*
 * Steps rigid bodies through short scenes and compares where they end up with values worked out
 * from simple mechanics. A usual test builds its objects, applies forces or moves transforms,
 * steps the world, then reads back both the transform and the body, since the two have to agree.
 * Kinematic bodies follow their transforms, while dynamic ones drive theirs. The closing tests
 * compare two identical simulations bit for bit and create the physics components by type name.
 */
#include <cstring>
#include <vector>

#include "engine/assets/TypeRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsTestSupport.hpp"
#include "engine/physics/PhysicsTypes.hpp"

using namespace engine;
using physics_test::ExpectNear;

namespace {

class PhysicsRigidbodyTest : public physics_test::PhysicsFixture {
protected:
    // A dynamic sphere with the fixture's default radius of 0.5. SetMass may replace a bad value,
    // so the body's mass can differ from `mass`.
    Rigidbody& Ball(const std::string& name, const glm::vec3& position, float mass = 1.0f) {
        SphereCollider& sphere = Sphere(name, position);
        auto* body = sphere.gameObject()->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return *body;
    }
};

TEST_F(PhysicsRigidbodyTest, FallingBodyLandsOnAStaticBoxAndItsTransformFollows) {
    Box("ground", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
    Rigidbody& ball = Ball("ball", {0, 3, 0});
    world.StepFrames(10);
    const float fallen = 3.0f - ball.transform()->position().y;
    // Ten steps are 0.2 s, so the ideal fall is 0.196. The tolerance leaves room for stepping
    // error: updating speed before position, for example, gives about 0.216.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
    EXPECT_LT(ball.velocity().y, -1.5f);

    world.RunFor(2.0);
    // Resting height is the ground's top at 0.5 plus the ball's radius of 0.5.
    ExpectNear(ball.transform()->position(), {0, 1.0f, 0}, 0.03f);
    ExpectNear(ball.position(), ball.transform()->position(), 1e-5f);
    EXPECT_NEAR(ball.velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsRigidbodyTest, DisabledGravityAndFrozenAxesHoldStill) {
    Rigidbody& floating = Ball("floating", {0, 5, 0});
    floating.SetUseGravity(false);
    Rigidbody& rail = Ball("rail", {5, 5, 0});
    // Height and all rotation are locked while x stays free, so the push must move the body
    // sideways and the torque must do nothing.
    rail.SetConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
    rail.AddForce({50, 0, 0});
    rail.AddTorque({0, 10, 0}, ForceMode::Impulse);
    world.StepFrames(20);
    ExpectNear(floating.transform()->position(), {0, 5, 0}, 1e-5f);
    EXPECT_NEAR(rail.transform()->position().y, 5.0f, 1e-5f);
    EXPECT_GT(rail.transform()->position().x, 5.1f);
    ExpectNear(rail.angularVelocity(), glm::vec3(0.0f), 1e-6f);
}

TEST_F(PhysicsRigidbodyTest, ForceModesScaleByMassAndTimeAsNamed) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step, mass 2, value 10
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A separate world per mode, so each body starts at rest with nothing else around it.
        World local{WorldOptions{.seed = 1, .fixedFrameTime = 0.02f}};
        GameObject& object = local.CreateGameObject("body");
        object.AddComponent<BoxCollider>();
        auto* body = object.AddComponent<Rigidbody>();
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        body->AddForce({10, 0, 0}, c.mode);
        local.StepFrames(1);
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-4f);
    }
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    GameObject& pusher = *Box("pusher", {-3, 0.5f, 0}).gameObject();
    auto* kinematic = pusher.AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& crate = *Box("crate", {0, 0.5f, 0}).gameObject()->AddComponent<Rigidbody>();
    // A few steps for the crate to settle on the ground, whose top is at y = 0.
    world.StepFrames(5);

    for (int frame = 0; frame < 50; ++frame) {
        // 0.1 a step is 5 units per second. The pusher's front reaches the crate's side at x =
        // -0.5 when its centre is at -1, on frame 20.
        pusher.transform().SetPosition({-3.0f + 0.1f * frame, 0.5f, 0});
        world.StepFrames(1);
        ExpectNear(kinematic->position(), pusher.transform().position(), 1e-5f);
    }
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-6f);  // gravity does not move it
    EXPECT_GT(crate.transform()->position().x, 0.8f);           // shoved ahead of the pusher

    // Queued for the next step, unlike SetPosition. Until then the transform keeps the loop's last
    // value, -3 + 0.1 x 49 = 1.9.
    kinematic->MovePosition({10, 0.5f, 0});
    EXPECT_NEAR(pusher.transform().position().x, 1.9f, 1e-4f);  // not before the step
    world.StepFrames(1);
    ExpectNear(pusher.transform().position(), {10, 0.5f, 0}, 1e-5f);
    ExpectNear(kinematic->position(), {10, 0.5f, 0}, 1e-5f);
}

TEST_F(PhysicsRigidbodyTest, ObjectsMovedAfterALongRestStillCollideWhereTheyAreNow) {
    // A kinematic pusher and a bodiless shelf stand still long enough to sleep, then move.
    GameObject& pusher = *Box("pusher", {-3, 0.5f, 0}).gameObject();
    pusher.AddComponent<Rigidbody>()->SetIsKinematic(true);
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody& crate = *Box("crate", {0, 0.5f, 0}).gameObject()->AddComponent<Rigidbody>();
    BoxCollider& shelf = Box("shelf", {30, 0, 0}, {2, 0.2f, 2});
    // Six seconds without motion.
    world.StepFrames(300);
    // Measured after the rest, so any drift while settling is not taken for a push.
    const float crateX = crate.transform()->position().x;

    for (int frame = 0; frame < 50; ++frame) {
        pusher.transform().SetPosition({-3.0f + 0.1f * frame, 0.5f, 0});
        world.StepFrames(1);
    }
    EXPECT_GT(crate.transform()->position().x, crateX + 0.8f);

    // The new top is 5 + 0.1, and the ball's radius makes 5.6. Had the shelf's shape stayed behind
    // at x = 30, the ball would drop to the ground and rest at 0.5.
    shelf.transform()->SetPosition({0, 5, 8});
    Rigidbody& ball = Ball("ball", {0, 7, 8});
    world.RunFor(2.0);
    EXPECT_NEAR(ball.transform()->position().y, 5.6f, 0.05f);  // on the shelf's new top
}

TEST_F(PhysicsRigidbodyTest, ExplosionPushesAwayFromItsCentreWithinItsRadius) {
    // Without gravity, any speed comes from the blast.
    physics().SetGravity({0, 0, 0});
    Rigidbody& left = Ball("left", {-2, 0, 0});
    // Same distance from the blast as `left` but twice the mass, so half the speed: 0.6 against
    // 1.2. `far` is 6 units out, beyond the radius of 5.
    Rigidbody& right = Ball("right", {0, 0, 2}, 2.0f);
    Rigidbody& far = Ball("far", {6, 0, 0});
    for (Rigidbody* body : {&left, &right, &far}) {
        body->AddExplosionForce(100.0f, {0, 0, 0}, 5.0f);
    }
    world.StepFrames(1);
    // 100 x (1 - 2/5) newtons for one step.
    ExpectNear(left.velocity(), {-60.0f * 0.02f, 0, 0}, 1e-3f);
    ExpectNear(right.velocity(), {0, 0, 60.0f * 0.02f / 2.0f}, 1e-3f);
    ExpectNear(far.velocity(), {0, 0, 0}, 1e-6f);

    Rigidbody& lifted = Ball("lifted", {20, 0, 0});
    // A radius of 0 does not cancel the push, even at a distance of 2. The upward value lowers the
    // blast's centre to y = -2, which makes the offset to the ball {2, 2}.
    lifted.AddExplosionForce(10.0f, {18, 0, 0}, 0.0f, 2.0f, ForceMode::Impulse);
    // Read with no step in between: an impulse changes the velocity at once.
    EXPECT_GT(lifted.velocity().x, 0.0f);
    EXPECT_NEAR(lifted.velocity().y, lifted.velocity().x, 1e-4f);  // from 2 below: 45 degrees
}

TEST_F(PhysicsRigidbodyTest, ReleasedKinematicBrickFliesFromTheBlast) {
    BoxCollider& brick = Box("brick", {1, 1, 0}, {0.5f, 0.25f, 0.25f});
    auto* body = brick.gameObject()->AddComponent<Rigidbody>();
    // Held in the air: a kinematic body ignores gravity as well as forces.
    body->SetIsKinematic(true);
    world.StepFrames(10);
    ExpectNear(brick.transform()->position(), {1, 1, 0}, 1e-6f);
    body->AddExplosionForce(150.0f, {0, 1, 0}, 10.0f);  // ignored while held
    // Stepped so that a force wrongly kept would show as movement.
    world.StepFrames(1);
    ExpectNear(brick.transform()->position(), {1, 1, 0}, 1e-6f);

    // Has to come before the blast, which a kinematic body would ignore. The brick is level with
    // the blast and 1 unit away, so it is pushed straight along x with 150 x (1 - 1/10) = 135
    // newtons.
    body->SetIsKinematic(false);
    body->AddExplosionForce(150.0f, {0, 1, 0}, 10.0f);
    body->AddTorque(glm::vec3(0, 1, 0) * 2.0f, ForceMode::Impulse);
    world.StepFrames(5);
    EXPECT_GT(brick.transform()->position().x, 1.05f);
    EXPECT_GT(glm::length(body->angularVelocity()), 0.1f);
}

TEST_F(PhysicsRigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
    Rigidbody& ball = Ball("ball", {0, 10, 0});
    ball.SetVelocity({1, 0, 0});
    world.StepFrames(5);
    // A jump, not motion: read as movement, 50 units in one 0.02 s step would be about 2500 units
    // per second.
    ball.transform()->SetPosition({50, 10, 0});
    world.StepFrames(1);
    // The kept speed of 1 carries the ball 0.02 further in the step after the jump.
    EXPECT_NEAR(ball.transform()->position().x, 50.0f + 0.02f, 1e-3f);
    EXPECT_NEAR(ball.velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsRigidbodyTest, ColliderOfADisabledBodyStaysStill) {
    Rigidbody& ball = Ball("ball", {0, 5, 0});
    world.StepFrames(5);
    // Takes the body out of the simulation but leaves its collider, which rays still find.
    ball.SetEnabled(false);
    const glm::vec3 held = ball.transform()->position();
    world.StepFrames(5);
    ExpectNear(ball.transform()->position(), held, 1e-6f);
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 1, 0}));
    EXPECT_EQ(physics().bodyCount(), 0u);
    ball.SetEnabled(true);
    world.StepFrames(5);
    // Once enabled again it falls: five steps from rest give about 0.05, well past the margin.
    EXPECT_LT(ball.transform()->position().y, held.y - 0.01f);
}

TEST_F(PhysicsRigidbodyTest, BadMassIsReportedAndReplaced) {
    // Has to exist before the ball is made, since the mass warning comes from SetMass and not from
    // a later step.
    LogCapture capture;
    Rigidbody& ball = Ball("ball", {0, 0, 0}, -3.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "mass -3"));
    EXPECT_EQ(ball.mass(), 1.0f);
    BoxCollider& flat = Box("flat", {0, 0, 5}, {1, -1, 1});
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
    // Looked for after the query, because the size is set by assignment and examined when the
    // physics uses the shape.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "size.y"));
    (void)flat;
}

// Runs a small pile-up and returns every final pose as raw numbers.
std::vector<float> RunPileUp() {
    // Builds the whole scene anew on each call, so two runs share no objects and start from the
    // same seed.
    World world{WorldOptions{.seed = 7, .fixedFrameTime = 0.02f}};
    GameObject& ground = world.CreateGameObject("ground");
    ground.AddComponent<BoxCollider>()->size = {20, 1, 20};
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
        GameObject& brick = world.CreateGameObject("brick");
        // Bricks rise by 0.55 but are 0.5 high, so they start 0.05 apart. Alternating x between 0
        // and 0.3 makes the pile uneven; the last one starts at {0.3, 3.75, 0.5}.
        brick.transform().SetPosition({0.3f * (i % 2), 1.0f + 0.55f * i, 0.1f * i});
        brick.AddComponent<BoxCollider>()->size = {1.0f, 0.5f, 0.5f};
        bodies.push_back(brick.AddComponent<Rigidbody>());
    }
    world.RunFor(0.5);
    for (Rigidbody* body : bodies) {
        // Applied in creation order while the bricks are falling or in contact, so the second half
        // starts from a disturbed pile.
        body->AddExplosionForce(300.0f, {0, 0.5f, 0}, 6.0f, 1.0f);
    }
    world.RunFor(1.5);
    std::vector<float> poses;
    for (Rigidbody* body : bodies) {
        const glm::vec3 p = body->transform()->position();
        const glm::quat q = body->transform()->rotation();
        // Seven numbers a brick, 42 for the six.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
}

TEST(PhysicsDeterminismTest, SameInputsGiveBitwiseSameResults) {
    const std::vector<float> first = RunPileUp();
    const std::vector<float> second = RunPileUp();
    // Must stop the test on a mismatch, because memcmp reads the first run's byte count from both
    // buffers.
    ASSERT_EQ(first.size(), second.size());
    // Stricter than comparing floats: 0 and -0 would count as different, and no tolerance hides a
    // last-bit change.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(PhysicsTypesTest, ComponentsAreRegisteredByTypeName) {
    // Has to run before the lookups, which search the global registry.
    RegisterPhysicsTypes();
    World world;
    GameObject& object = world.CreateGameObject("made");
    for (const char* name :
         {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody"}) {
        SCOPED_TRACE(name);
        const auto* factory = TypeRegistry::Global().FindComponent(name);
        ASSERT_NE(factory, nullptr);
        // The factory is given the object to make the component for; all the kinds end up being
        // made for the same one.
        Component* made = (*factory)(object);
        ASSERT_NE(made, nullptr);
        // Closes the circle: the name used to find the factory must be the one the component
        // reports.
        EXPECT_EQ(made->TypeName(), name);
    }
}

}  // namespace
