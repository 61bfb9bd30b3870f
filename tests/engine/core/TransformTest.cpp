/*
 * Checks the transform hierarchy: how local poses combine into world poses, what reparenting
 * keeps, how siblings are ordered and how rotations turn the axes. The world owns the objects, and
 * the tests work on references to their transforms. Expected vectors are worked out by hand and
 * compared within a small tolerance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    World world;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent).transform();
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quaternions::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    // The offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's
    // 10, which gives x = 12.
    child.SetLocalPosition({0, 0, 1});

    // Yaw 90 turns +Z toward +X; scale 2 doubles the offset.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    // A direction is turned but not scaled, so it keeps length 1; the vector on the next line
    // takes the scale as well and gets length 2.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});

    parent.SetLocalPosition({0, 5, 0});  // moving the parent moves the child
    ExpectNear(child.position(), {2, 5, 0});
    child.SetPosition({1, 1, 1});
    ExpectNear(child.position(), {1, 1, 1});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& a = Make("a");
    a.SetLocalPosition({1, 2, 3});
    a.SetParent(&parent);
    ExpectNear(a.position(), {1, 2, 3});
    // Keeping the world pose means undoing the parent: (1, 2, 3) - (5, 0, 0) = (-4, 2, 3), halved
    // by the scale of 2.
    ExpectNear(a.localPosition(), {-2, 1, 1.5f});
    ExpectNear(a.lossyScale(), {1, 1, 1});

    Transform& b = Make("b");
    b.SetLocalPosition({1, 2, 3});
    // With false the local pose stays as it is and the world pose follows: (1, 2, 3) * 2 + (5, 0,
    // 0) = (7, 4, 6).
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 2, 3});
    ExpectNear(b.position(), {7, 4, 6});

    b.SetParent(nullptr);
    ExpectNear(b.position(), {7, 4, 6});
    EXPECT_EQ(b.parent(), nullptr);

    // A cycle is refused.
    parent.SetParent(&a);
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST_F(TransformTest, ThePoseCountMovesOnWheneverTheWorldPoseMayHaveChangedSinceAReading) {
    Transform& root = Make("root");
    Transform& parent = Make("parent", &root);
    Transform& child = Make("child", &parent);
    Transform& other = Make("other");
    // The order matters: the entries run one after another on the same objects. Moving the other
    // root reaches the child just because the entry before it made the child its descendant.
    const std::function<void()> changes[] = {
        [&] {
            child.SetLocalPosition({1, 0, 0});
        },
        [&] { parent.SetLocalRotation(Quaternions::Euler(0, 30, 0)); },
        [&] {
            root.SetLocalScale({2, 2, 2});
        },
        // A second change before anybody reads still leaves the count unlike the reading's.
        [&] {
            root.SetLocalPosition({0, 1, 0});
            parent.SetLocalPosition({0, 0, 1});
        },
        [&] { child.SetParent(&other); },
        [&] {
            other.SetPosition({3, 0, 0});
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        (void)child.position();  // a reading
        // Taken after the pose was read, so the count belongs to an up-to-date pose. Test for a
        // different value, not for a step of one: a change may move it by more.
        const std::uint32_t read = child.poseChanges();
        (void)root.position();
        (void)other.position();
        EXPECT_EQ(child.poseChanges(), read);  // reading anything changes nothing
        changes[i]();
        EXPECT_NE(child.poseChanges(), read);
    }
}

TEST_F(TransformTest, SiblingOrder) {
    Transform& parent = Make("parent");
    Transform& a = Make("a", &parent);
    Transform& b = Make("b", &parent);
    Transform& c = Make("c", &parent);
    // The order goes from a, b, c to c, a, b, and after a is sent last to c, b, a.
    c.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(parent.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.Find("b"), &b);
    EXPECT_TRUE(b.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(b));
    EXPECT_EQ(b.root(), &parent);
}

TEST_F(TransformTest, RotateAndLookAt) {
    Transform& t = Make("t");
    t.Rotate({0, 90, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    // The turn about the world's Y axis undoes the local yaw of 90, bringing forward back to +Z.
    t.Rotate({0, 1, 0}, -90.0f, Space::World);
    ExpectNear(t.forward(), {0, 0, 1});
    t.SetPosition({0, 0, 0});
    // The target lies straight behind, so this is a half turn; up must still point along +Y
    // afterwards.
    t.LookAt(glm::vec3(0, 0, -5));
    ExpectNear(t.forward(), {0, 0, -1});
    ExpectNear(t.up(), {0, 1, 0});
    t.SetEulerAngles({0, 45, 0});
    ExpectNear(t.eulerAngles(), {0, 45, 0}, 1e-3f);
}

}  // namespace
