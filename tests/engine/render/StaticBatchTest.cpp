/*
 * Builds small scenes of box props under one root, adds a StaticBatch to that root and steps the
 * world one frame, after which the merge has happened. The tests then check which renderers were
 * merged, into how many meshes, and whose vertices come first. Scenery owns the world and the
 * materials, and its Prop method makes the boxes. World positions to compare with are taken from
 * the props before the step, and the merged mesh is looked up by its object's name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/StaticBatch.hpp"

using namespace engine;

namespace {

// Something that may move its object every frame.
class Spinner : public Component {};

// `root` is initialised from `world`, so `world` has to stay declared above it.
struct Scenery {
    World world;
    std::unique_ptr<Material> wall = std::make_unique<Material>("Wall", "lit");
    std::unique_ptr<Material> glass = std::make_unique<Material>("Glass", "lit");
    GameObject& root = world.CreateGameObject("Room");

    // The blend mode is the one setting that parts the two materials, so it alone decides that
    // glass stays out of a batch.
    Scenery() { glass->blend = BlendMode::Transparent; }

    // Without a parent the prop goes below the root, where the StaticBatch looks for it. The
    // quarter turn makes sure that a merge has to carry over rotation as well as position.
    MeshRenderer& Prop(const char* name, Material& material, const glm::vec3& position,
                       Transform* parent = nullptr) {
        GameObject& object = world.CreateGameObject(name, parent ? parent : &root.transform());
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalRotation(Quaternions::Euler(0.0f, 90.0f, 0.0f));
        object.AddComponent<MeshFilter>()->SetMesh(MeshBuilders::Box(glm::vec3(0.5f)));
        auto* renderer = object.AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(&material);
        return *renderer;
    }
};

TEST(StaticBatchTest, MergesStillOpaquePropsPerMaterialInPlace) {
    Scenery room;
    room.root.transform().SetPosition({10.0f, 0.0f, 0.0f});
    MeshRenderer& a = room.Prop("A", *room.wall, {1, 0, 0});
    MeshRenderer& b = room.Prop("B", *room.wall, {0, 2, 0});
    MeshRenderer& pane = room.Prop("Pane", *room.glass, {0, 0, 3});
    // A second pane, because a single one would stay unmerged for being alone, whatever its
    // material.
    MeshRenderer& pane2 = room.Prop("Pane2", *room.glass, {0, 0, 4});
    GameObject& turning = room.world.CreateGameObject("Fan", &room.root.transform());
    turning.AddComponent<Spinner>();
    // The blade has the wall material and does not move by itself. It must stay out because its
    // parent carries a Spinner.
    MeshRenderer& blade = room.Prop("Blade", *room.wall, {0, 3, 0}, &turning.transform());
    const glm::vec3 cornerOfB =
        b.transform()->TransformPoint(b.GetComponent<MeshFilter>()->mesh()->vertices()[0]);

    // The camera stands nearer B: B's part comes first in the merged mesh.
    GameObject& eye = room.world.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    // In world space B is at (10, 2, 0), 4 units from the eye, and A at (11, 0, 0), about 6.1
    // units away. A was created first, so creation order would give the opposite result.
    eye.transform().SetPosition({10.0f, 6.0f, 0.0f});

    auto* batch = room.root.AddComponent<StaticBatch>();
    room.world.StepFrames(1);

    EXPECT_EQ(batch->mergedRenderers(), 2u);  // A and B; the glass and the fan's blade stay
    EXPECT_EQ(batch->batchCount(), 1u);
    // The sources are switched off, otherwise they would be drawn a second time on top of the
    // merged mesh.
    EXPECT_FALSE(a.enabled());
    EXPECT_FALSE(b.enabled());
    EXPECT_TRUE(pane.enabled() && pane2.enabled() && blade.enabled());

    // The merged mesh hangs below the root on an object of its own, so it is searched for among
    // the children.
    std::vector<MeshRenderer*> renderers;
    room.root.GetComponentsInChildren<MeshRenderer>(renderers);
    MeshRenderer* merged = nullptr;
    for (MeshRenderer* renderer : renderers) {
        if (renderer->gameObject()->name() == "[Static Batch]") {
            merged = renderer;
        }
    }
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->sharedMaterial(), room.wall.get());
    const Mesh& mesh = *merged->GetComponent<MeshFilter>()->mesh();
    const size_t perBox = a.GetComponent<MeshFilter>()->mesh()->vertexCount();
    // Vertices are put one box after the other without joining equal ones, so the first box starts
    // at index 0.
    ASSERT_EQ(mesh.vertexCount(), 2 * perBox);
    // B's first corner lands where it stood, in world space, ahead of A's.
    const glm::vec3 merged0 = merged->transform()->TransformPoint(mesh.vertices()[0]);
    EXPECT_NEAR(glm::distance(merged0, cornerOfB), 0.0f, 1e-4f);
}

// A floor spanning the view comes after the props standing on it, even though its centre is
// nearer the eye: drawn first, it would be shaded everywhere the props then cover.
TEST(StaticBatchTest, ABigFloorComesAfterThePropsOnItInTheMergedMesh) {
    Scenery room;
    MeshRenderer& floor = room.Prop("Floor", *room.wall, {0, 0, 0});
    floor.transform()->SetLocalScale({40.0f, 0.1f, 40.0f});
    MeshRenderer& prop = room.Prop("Prop", *room.wall, {0, 0.5f, 3});
    const glm::vec3 cornerOfProp =
        prop.transform()->TransformPoint(prop.GetComponent<MeshFilter>()->mesh()->vertices()[0]);
    GameObject& eye = room.world.CreateGameObject("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    // The floor's centre is about 6.7 units from the eye and the prop's about 9.3. Sorting by
    // centre distance alone would put the floor first.
    eye.transform().SetPosition({0.0f, 3.0f, -6.0f});

    auto* batch = room.root.AddComponent<StaticBatch>();
    room.world.StepFrames(1);

    ASSERT_EQ(batch->mergedRenderers(), 2u);
    std::vector<MeshRenderer*> renderers;
    room.root.GetComponentsInChildren<MeshRenderer>(renderers);
    for (MeshRenderer* renderer : renderers) {
        if (renderer->gameObject()->name() == "[Static Batch]") {
            const Mesh& mesh = *renderer->GetComponent<MeshFilter>()->mesh();
            const glm::vec3 first = renderer->transform()->TransformPoint(mesh.vertices()[0]);
            EXPECT_NEAR(glm::distance(first, cornerOfProp), 0.0f, 1e-4f);
            // The first merged object settles the test; getting past the loop means that there was
            // none.
            return;
        }
    }
    FAIL() << "no merged mesh";
}

// A long course becomes a row of compact meshes the renderer can cull one by one.
TEST(StaticBatchTest, PartsMergePerCellSoFarPartsMakeTheirOwnMeshes) {
    struct Case {
        float cellSize;
        size_t batches;
        size_t merged;
    };
    // Counted from zero in steps of 24, z = 1 and 5 share cell 0, 100 and 110 share cell 4, and
    // 300 is alone in cell 12: two batches, four props merged. A size of 0 turns the split off,
    // and 1000 is wide enough for all five, so both give one batch of five.
    for (const Case& c : {Case{24.0f, 2, 4}, Case{0.0f, 1, 5}, Case{1000.0f, 1, 5}}) {
        SCOPED_TRACE(c.cellSize);
        Scenery course;
        course.Prop("Start1", *course.wall, {1, 0, 1});
        course.Prop("Start2", *course.wall, {3, 0, 5});
        course.Prop("Far1", *course.wall, {2, 0, 100});
        course.Prop("Far2", *course.wall, {4, 0, 110});
        course.Prop("Lonely", *course.wall, {2, 0, 300});  // alone in its cell
        auto* batch = course.root.AddComponent<StaticBatch>();
        // Set before the frame step, since that is when the props are merged. No camera exists in
        // this scene, and merging works without one.
        batch->cellSize = c.cellSize;
        course.world.StepFrames(1);
        EXPECT_EQ(batch->batchCount(), c.batches);
        EXPECT_EQ(batch->mergedRenderers(), c.merged);
    }
}

// A batch needs at least two renderers. Merging one would save no draw call, so it stays enabled
// and no batch is counted.
TEST(StaticBatchTest, ALonePropIsLeftAsItIs) {
    Scenery room;
    MeshRenderer& only = room.Prop("Only", *room.wall, {0, 0, 0});
    auto* batch = room.root.AddComponent<StaticBatch>();
    room.world.StepFrames(1);
    EXPECT_EQ(batch->batchCount(), 0u);
    EXPECT_TRUE(only.enabled());
}

}  // namespace
