/*
 * Casts rays at colliders with known geometry and checks what comes back: collider, point, normal,
 * distance and owning body. The tests place shapes so that the expected surface can be worked out
 * by hand, then vary one condition at a time, such as layer mask, trigger mode, range, enabled
 * state or a move without a step. Most use the fixture's world; the shape table builds a separate
 * world for each entry, and the last test relies on which world is current.
 */
#include <functional>

#include "engine/math/Quaternions.hpp"
#include "engine/physics/PhysicsTestSupport.hpp"

using namespace engine;
using physics_test::ExpectNear;

namespace {

class PhysicsRaycastTest : public physics_test::PhysicsFixture {};

struct ShapeCase {
    const char* name;
    // Builds one collider somewhere on the +Z axis; the ray from the origin along +Z must hit
    // it at `expectedZ` with a normal facing back along -Z.
    std::function<Collider&(World&)> build;
    // Serves as the expected distance too, because the ray starts at the origin.
    float expectedZ;
};

TEST_F(PhysicsRaycastTest, HitsEachColliderKindAtItsSurface) {
    const ShapeCase cases[] = {
        {"box",
         [](World& w) -> Collider& {
             auto& o = w.CreateGameObject("box");
             o.transform().SetPosition({0, 0, 5});
             auto* c = o.AddComponent<BoxCollider>();
             // Half the depth of 2 lies in front of the centre: 5 - 1 = 4.
             c->size = {2, 2, 2};
             return *c;
         },
         4.0f},
        {"scaled box",
         [](World& w) -> Collider& {
             auto& o = w.CreateGameObject("scaled");
             o.transform().SetPosition({0, 0, 10});
             // The default box is 1 deep, so scale 3 gives a half depth of 1.5 and a near face at
             // 10 - 1.5 = 8.5.
             o.transform().SetLocalScale({1, 1, 3});
             return *o.AddComponent<BoxCollider>();
         },
         8.5f},
        {"turned box with centre",
         [](World& w) -> Collider& {
             auto& o = w.CreateGameObject("turned");
             o.transform().SetPosition({0, 0, 5});
             o.transform().SetRotation(Quaternions::Euler(0, 180, 0));
             auto* c = o.AddComponent<BoxCollider>();
             c->center = {0, 0, 1};  // local +Z is world -Z: the box sits at z = 4
             // With the centre at z = 4 and a half depth of 1, the near face is at 3. Were the
             // rotation not applied to `center`, the box would sit at z = 6 and be hit at 5.
             c->size = {2, 2, 2};
             return *c;
         },
         3.0f},
        {"sphere",
         [](World& w) -> Collider& {
             auto& o = w.CreateGameObject("sphere");
             o.transform().SetPosition({0, 0, 5});
             auto* c = o.AddComponent<SphereCollider>();
             c->radius = 1.0f;
             return *c;
         },
         4.0f},
        {"sphere under parent scale",
         [](World& w) -> Collider& {
             auto& parent = w.CreateGameObject("parent");
             parent.transform().SetLocalScale({2, 1, 1});  // the largest axis scales the radius
             auto& o = w.CreateGameObject("child", &parent.transform());
             o.transform().SetPosition({0, 0, 5});
             // The default radius 0.5 times the parent's largest scale 2 gives 1, so the surface
             // is at 5 - 1 = 4. Using the z scale of 1 would give 4.5 instead.
             return *o.AddComponent<SphereCollider>();
         },
         4.0f},
        {"capsule along z",
         [](World& w) -> Collider& {
             auto& o = w.CreateGameObject("capsule");
             o.transform().SetPosition({0, 0, 5});
             auto* c = o.AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 3.0f;
             // Axis 2 is z. The height of 3 includes the round caps, so the tip lies 1.5 in front
             // of the centre, at 3.5.
             c->direction = 2;
             return *c;
         },
         3.5f},
        {"capsule along y",
         [](World& w) -> Collider& {
             auto& o = w.CreateGameObject("capsule");
             o.transform().SetPosition({0, 0, 5});
             auto* c = o.AddComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 3.0f;
             // With `direction` left at its default the capsule stands along y, and the ray meets
             // its side: 5 - 0.5 = 4.5. The height plays no part.
             return *c;
         },
         4.5f},
        {"mesh",
         [](World& w) -> Collider& {
             auto& o = w.CreateGameObject("mesh");
             o.transform().SetPosition({0, 0, 5});
             auto* c = o.AddComponent<MeshCollider>();
             // A flat square made of two triangles. The ray passes exactly through the diagonal
             // they share, so a hit on a common edge must not slip between them.
             c->SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 2, 0, 2, 3});
             return *c;
         },
         5.0f},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        // A new world for each shape keeps earlier shapes, which stand on the same axis, out of
        // the ray's way.
        World local{WorldOptions{.seed = 1, .fixedFrameTime = 0.02f}};
        Collider& collider = shape.build(local);
        // The direction has length 2 on purpose: distances must still come back in world units,
        // not in multiples of the direction vector.
        auto hit = PhysicsWorld::Of(local).Raycast({0, 0, 0}, {0, 0, 2}, 100.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, &collider);
        ExpectNear(hit->point, {0, 0, shape.expectedZ}, 0.01f);
        ExpectNear(hit->normal, {0, 0, -1}, 0.01f);
        EXPECT_NEAR(hit->distance, shape.expectedZ, 0.01f);
        EXPECT_EQ(hit->transform(), collider.transform());

        // The range ends 0.05 before the surface, so the hit must be dropped. This also shows that
        // the maximum distance is measured in world units.
        EXPECT_FALSE(
            PhysicsWorld::Of(local).Raycast({0, 0, 0}, {0, 0, 1}, shape.expectedZ - 0.05f));
        // The shape is behind the ray now, and a line test that ignored direction would still find
        // it.
        EXPECT_FALSE(PhysicsWorld::Of(local).Raycast({0, 0, 0}, {0, 0, -1}, 100.0f));
    }
}

TEST_F(PhysicsRaycastTest, NormalFollowsTheFaceHit) {
    // Height 2 around y = 0 puts the top at y = 1, and width 10 puts the sides at x = -5 and 5.
    Box("ground", {0, 0, 0}, {10, 2, 10});
    auto hit = physics().Raycast({1, 5, 2}, {0, -1, 0});
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {1, 1, 2}, 0.01f);
    ExpectNear(hit->normal, {0, 1, 0}, 0.01f);

    // The same box entered from the side: y = 0.5 lies between -1 and 1, so the ray meets the x =
    // -5 face.
    hit = physics().Raycast({-9, 0.5f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, {-5, 0.5f, 0}, 0.01f);
    ExpectNear(hit->normal, {-1, 0, 0}, 0.01f);
}

TEST_F(PhysicsRaycastTest, LayerMaskSkipsOtherLayers) {
    BoxCollider& near = Box("near", {0, 0, 3});
    BoxCollider& far = Box("far", {0, 0, 6});
    // Masks hold one bit per layer: layer 8 is matched by 1 << 8, layer 2 by 1 << 2.
    near.gameObject()->SetLayer(8);
    far.gameObject()->SetLayer(2);

    EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1})->collider, &near);
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1 << 2)->collider, &far);
    // Every layer but 8, so the ray passes through the nearer box and goes on to the farther one.
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, ~(1 << 8))->collider, &far);
    EXPECT_EQ(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, (1 << 8) | (1 << 2))->collider,
              &near);
    // Layer 0 holds neither box, so both are skipped.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1 << 0));
}

TEST_F(PhysicsRaycastTest, TriggersAreHitOrIgnoredOnRequest) {
    BoxCollider& trigger = Box("trigger", {0, 0, 3}, glm::vec3(1.0f), true);
    BoxCollider& solid = Box("solid", {0, 0, 6});

    // The trigger stands in front, so finding the solid box means the ray went on through it and
    // did not stop with a miss.
    auto ignore = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers,
                                    QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(ignore);
    EXPECT_EQ(ignore->collider, &solid);
    auto collide = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers,
                                     QueryTriggerInteraction::Collide);
    ASSERT_TRUE(collide);
    EXPECT_EQ(collide->collider, &trigger);
    // The trigger's near face: 3 - 0.5.
    EXPECT_NEAR(collide->distance, 2.5f, 0.01f);
}

TEST_F(PhysicsRaycastTest, RaycastAllListsEveryColliderNearestFirst) {
    // Created out of distance order, so a list in creation order would fail the checks below.
    BoxCollider& c = Box("c", {0, 0, 9});
    BoxCollider& a = Box("a", {0, 0, 3});
    BoxCollider& b = Box("b", {0, 0, 6}, glm::vec3(1.0f), true);
    MeshCollider* wall = Make("wall", {0, 0, 12}).AddComponent<MeshCollider>();
    // Two overlapping triangles: the mesh still counts once.
    wall->SetMesh({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 1});

    // With no trigger mode given, the trigger `b` is listed as well.
    auto hits = physics().RaycastAll({0, 0, 0}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, &a);
    EXPECT_EQ(hits[1].collider, &b);
    EXPECT_EQ(hits[2].collider, &c);
    EXPECT_EQ(hits[3].collider, wall);
    EXPECT_NEAR(hits[0].distance, 2.5f, 0.01f);
    EXPECT_NEAR(hits[3].distance, 12.0f, 0.01f);

    // Near faces are at 2.5, 5.5, 8.5 and 12. The range of 7 cuts off `c` and the wall, and Ignore
    // removes `b`, which leaves `a`.
    hits = physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 7.0f, kAllLayers,
                                QueryTriggerInteraction::Ignore);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, &a);
}

TEST_F(PhysicsRaycastTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    BoxCollider& box = Box("box", {0, 0, 5});
    // Lets the physics see the box at its first place, so the next queries have to notice the move
    // with no step in between.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
    box.transform()->SetPosition({10, 0, 5});
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(physics().Raycast({10, 0, 0}, {0, 0, 1}));

    // The box is still at x = 10; a width of 30 makes it span x = -5 to 25, which covers the ray
    // at x = 0 again.
    box.size = {30, 1, 1};  // shape edits take effect too
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsRaycastTest, ACollidersBoundsFollowAMoveAfterALongRest) {
    BoxCollider& box = Box("box", {0, 0, 5});
    // Six simulated seconds without motion, before and again after the move, so the new place has
    // to hold through a second rest too.
    world.StepFrames(300);
    box.transform()->SetPosition({10, 0, 5});
    world.StepFrames(300);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
    const auto hit = physics().Raycast({10, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsRaycastTest, DisabledAndInactiveCollidersAreNotHit) {
    BoxCollider& box = Box("box", {0, 0, 5});
    // Two separate switches are tried: the component's own enabled flag here, the whole object's
    // active flag further down.
    box.SetEnabled(false);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
    box.SetEnabled(true);
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
    box.gameObject()->SetActive(false);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}));
    // An inactive collider is taken out of the count as well as out of queries.
    EXPECT_EQ(physics().colliderCount(), 0u);
}

TEST_F(PhysicsRaycastTest, ColliderBelowABodyIsReportedWithItsBody) {
    GameObject& root = Make("racer", {0, 0, 5});
    auto* body = root.AddComponent<Rigidbody>();
    // Kinematic, so gravity does not pull the pair down during the step below.
    body->SetIsKinematic(true);
    GameObject& part = Make("volume", {2, 0, 5}, &root.transform());
    auto* volume = part.AddComponent<SphereCollider>();

    auto hit = physics().Raycast({2, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, volume);
    // The body sits on the parent, so it has to be looked up above the collider's own object.
    EXPECT_EQ(hit->rigidbody(), body);
    EXPECT_NEAR(hit->distance, 4.5f, 0.01f);

    // Moving the root carries the child to {2, 3, 5}. Its sphere then spans y = 2.5 to 3.5, clear
    // of the old ray at y = 0.
    root.transform().SetPosition({0, 3, 5});
    world.StepFrames(1);
    EXPECT_FALSE(physics().Raycast({2, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(physics().Raycast({2, 3, 0}, {0, 0, 1}));
}

TEST_F(PhysicsRaycastTest, DegenerateRaysHitNothing) {
    Box("box", {0, 0, 5});
    // NaN compares false with everything, so a plain `distance <= 0` test would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero direction has no length to normalise by.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, nan}));
    EXPECT_FALSE(physics().Raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, nan));
}

TEST_F(PhysicsRaycastTest, StaticHelperUsesTheCurrentWorld) {
    BoxCollider& box = Box("box", {0, 0, 5});
    // The static helpers take no world argument; here they must find the fixture's.
    auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).size(), 1u);

    World empty;  // now the current world: no physics, nothing hit, nothing created
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(empty.GetSystem<PhysicsWorld>(), nullptr);
}

}  // namespace
