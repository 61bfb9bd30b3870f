/*
 * Poses a three-vertex mesh on two bones and checks the skinned result along two paths: BakeMesh,
 * which gives vertices in the renderer's space, and PrepareDraw, which gives them in world space.
 * SetUp rebuilds the scene at its bind pose for each test, which then turns a bone, sets a blend
 * shape weight or destroys a bone before reading vertices back. Expected points of a turned bone
 * come from the live bone transforms, so they follow the root's placement.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Three vertices up a stick: the first follows the lower bone, the last the upper bone, the
// middle one half of each. A blend shape pushes every vertex along +X by 1.
class SkinnedMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.CreateGameObject("Root");
        // Off the origin and turned, so that mixing up world space and the renderer's space
        // changes the numbers.
        root.transform().SetPosition({2.0f, 0.0f, 1.0f});
        root.transform().SetRotation(Quaternions::Euler(0.0f, 30.0f, 0.0f));
        lower = &world.CreateGameObject("joint_lower", &root.transform()).transform();
        upper = &world.CreateGameObject("joint_upper", lower).transform();
        upper->SetLocalPosition({0.0f, 1.0f, 0.0f});

        auto mesh = std::make_unique<Mesh>("Stick");
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}});
        mesh->SetNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
        mesh->SetTriangles({0, 1, 2});
        // Each vertex's weights add up to 1. Unused slots name bone 0 with weight 0 and so add
        // nothing.
        std::vector<BoneWeight> weights(3);
        weights[0].boneIndex = {0, 0, 0, 0};
        weights[0].weight = {1, 0, 0, 0};
        weights[1].boneIndex = {0, 1, 0, 0};
        weights[1].weight = {0.5f, 0.5f, 0, 0};
        weights[2].boneIndex = {1, 0, 0, 0};
        weights[2].weight = {1, 0, 0, 0};
        mesh->SetBoneWeights(weights);
        // A bind pose takes a vertex from mesh space into its bone's space, so it must be computed
        // after the bones are placed and before a test moves them. At rest, bone matrix times bind
        // pose is rootToWorld again. The upper bone sits at y = 1, so the tip (0, 2, 0) is (0, 1,
        // 0) in its space.
        const glm::mat4 rootToWorld = root.transform().localToWorldMatrix();
        mesh->SetBindPoses({glm::inverse(lower->localToWorldMatrix()) * rootToWorld,
                            glm::inverse(upper->localToWorldMatrix()) * rootToWorld});
        shape = mesh->AddBlendShape("PushX", std::vector<glm::vec3>(3, glm::vec3(1, 0, 0)));
        skinned = root.AddComponent<SkinnedMeshRenderer>();
        skinned->SetSharedMesh(std::move(mesh));
        // Same order as the bind poses, since boneIndex picks from both lists.
        skinned->bones = {Ref<Transform>(lower), Ref<Transform>(upper)};
        root_ = &root.transform();
    }

    // A world point in the renderer's space without its scale removed (what BakeMesh gives).
    glm::vec3 InRendererSpace(const glm::vec3& world) const {
        // The position is taken off before the rotation is undone, the reverse of how the root
        // places a point. The root is never scaled here, so this is its full inverse.
        return glm::inverse(root_->rotation()) * (world - root_->position());
    }

    World world;
    Transform* root_ = nullptr;
    Transform* lower = nullptr;
    Transform* upper = nullptr;
    SkinnedMeshRenderer* skinned = nullptr;
    int shape = -1;
};

TEST_F(SkinnedMeshTest, BakeMeshAtTheBindPoseGivesTheMesh) {
    Mesh baked;
    skinned->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 3u);
    ExpectNear(baked.vertices()[2], {0, 2, 0});
    EXPECT_EQ(baked.indices(), (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST_F(SkinnedMeshTest, BakeMeshFollowsARotatedBone) {
    upper->SetLocalRotation(Quaternions::Euler(0.0f, 0.0f, 90.0f));
    Mesh baked;
    skinned->BakeMesh(baked);
    // The tip turns with the upper bone; the middle vertex blends both bones' results.
    const glm::vec3 tipWorld = upper->TransformPoint({0, 1, 0});
    // The middle vertex sits right on the upper joint, so both bones put it at (0, 1, 0) and the
    // turn leaves it there.
    const glm::vec3 middleWorld =
        0.5f * lower->TransformPoint({0, 1, 0}) + 0.5f * upper->TransformPoint({0, 0, 0});
    ExpectNear(baked.vertices()[0], {0, 0, 0});
    ExpectNear(baked.vertices()[1], InRendererSpace(middleWorld));
    ExpectNear(baked.vertices()[2], InRendererSpace(tipWorld));
    // Makes sure that the pose really changed: the tip swings from y = 2 to one unit beside the
    // joint, about 1.41 away.
    EXPECT_GT(glm::length(baked.vertices()[2] - glm::vec3(0, 2, 0)), 0.5f);
    // Normals turn with the bone.
    ExpectNear(baked.normals()[2],
               glm::inverse(root_->rotation()) * upper->TransformDirection({1, 0, 0}));
}

TEST_F(SkinnedMeshTest, BlendShapeMovesVerticesByWeightOverHundred) {
    skinned->SetBlendShapeWeight(shape, 60.0f);
    EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(shape), 60.0f);
    Mesh baked;
    skinned->BakeMesh(baked);
    for (size_t i = 0; i < 3; ++i) {
        // 60 / 100 of the one-unit push gives x = 0.6, while y stays at the vertex's own height i.
        ExpectNear(baked.vertices()[i], glm::vec3(0.6f, static_cast<float>(i), 0));
    }
    // Weights above 100 are clamped when set. An unknown index is ignored and reads back as 0.
    skinned->SetBlendShapeWeight(shape, 250.0f);
    EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(shape), 100.0f);
    skinned->SetBlendShapeWeight(7, 50.0f);  // no such shape
    EXPECT_FLOAT_EQ(skinned->GetBlendShapeWeight(7), 0.0f);
}

TEST_F(SkinnedMeshTest, DrawPacketHoldsTheSkinnedVerticesInWorldSpace) {
    upper->SetLocalRotation(Quaternions::Euler(0.0f, 0.0f, -45.0f));
    DrawPacket packet;
    ASSERT_TRUE(skinned->PrepareDraw(CameraView{}, packet));
    // Compared with a world point directly: the packet's vertices already include the root's
    // placement.
    ExpectNear(packet.mesh->vertices()[2], upper->TransformPoint({0, 1, 0}));
    // The bounds must fit the bent pose, so their maximum is the per-axis maximum of the three
    // skinned vertices.
    ExpectNear(packet.worldBounds.max(),
               glm::max(packet.mesh->vertices()[0],
                        glm::max(packet.mesh->vertices()[1], packet.mesh->vertices()[2])));
}

TEST_F(SkinnedMeshTest, MissingBoneHoldsItsVerticesToTheRenderer) {
    world.DestroyImmediate(*upper->gameObject());
    Mesh baked;
    skinned->BakeMesh(baked);
    // The tip has its whole weight on the destroyed bone. The renderer's own matrix stands in for
    // it, so the vertex keeps its mesh position instead of collapsing.
    ExpectNear(baked.vertices()[2], {0, 2, 0});
}

}  // namespace
