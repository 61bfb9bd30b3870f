/*
 * Checks how InjectorObject swaps a part's renderers for copies with colliders during an injection
 * and puts the sources back afterwards. BeginInject makes the copies and disables the sources, and
 * EndInject undoes both. The tests find copies by object name from the body down, since a copy is
 * a sibling of its source and may lie outside the part. A small hand-built rig gives exact
 * positions, and the last test repeats the cycle on the real dummy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Vectors.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/laboratory/InjectorObject.hpp"
#include "tests/game/dummy/DummyContentFixture.hpp"

using namespace splice;

namespace {

// The name given to the copies, and the only thing by which Copies tells them from other objects.
constexpr const char* kCopy = "[Inject Mesh]";

// Walks depth first and adds each parent before its children. The starting object itself is left
// out.
void Collect(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        out.push_back(object.Child(i));
        Collect(*object.Child(i), out);
    }
}

std::vector<engine::GameObject*> Copies(engine::GameObject& root) {
    std::vector<engine::GameObject*> all, copies;
    Collect(root, all);
    for (engine::GameObject* object : all) {
        if (object->name() == kCopy) {
            copies.push_back(object);
        }
    }
    return copies;
}

// A body scaled x2 holding one dent-able part: a skinned skin on the part itself and a plain
// mesh on a child of it; a stray renderer sits beside the part.
struct Part {
    // Owns every object that the pointers below refer to, so those stay usable as long as the rig
    // lives and the objects aren't destroyed.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 1.0f / 60.0f}};
    engine::Material skinMaterial{"Skin", "dent"};
    engine::Material partMaterial{"Part", "dent"};
    engine::GameObject* body;
    InjectorObject* part;
    engine::SkinnedMeshRenderer* skin;
    engine::MeshRenderer* plate;
    engine::MeshRenderer* stray;

    Part() {
        body = &world.CreateGameObject("Body");
        // The scale doubles everything beneath: the chest at local height 1 stands at world height
        // 2, and the plate at local depth -0.3 lies at -0.6.
        body->transform().SetLocalScale(engine::Vec3(2.0f));
        engine::GameObject& partObject = world.CreateGameObject("Chest", &body->transform());
        partObject.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        skin = partObject.AddComponent<engine::SkinnedMeshRenderer>();
        skin->SetSharedMesh(engine::MeshBuilders::Box({0.5f, 0.5f, 0.5f}));
        skin->SetSharedMaterial(&skinMaterial);
        engine::GameObject& plateObject = world.CreateGameObject("Plate", &partObject.transform());
        plateObject.transform().SetLocalPosition({0.0f, 0.0f, -0.3f});
        plateObject.AddComponent<engine::MeshFilter>()->SetMesh(
            engine::MeshBuilders::Box({0.2f, 0.2f, 0.05f}));
        plate = plateObject.AddComponent<engine::MeshRenderer>();
        plate->SetSharedMaterial(&partMaterial);
        // Hangs on the body beside the part, not under it, which makes it a renderer the part has
        // to refuse.
        engine::GameObject& strayObject = world.CreateGameObject("Stray", &body->transform());
        strayObject.AddComponent<engine::MeshFilter>()->SetMesh(engine::MeshBuilders::Box());
        stray = strayObject.AddComponent<engine::MeshRenderer>();
        part = partObject.AddComponent<InjectorObject>();
        // Four entries of which two qualify. The stray and the null must be passed over without
        // ending the swap.
        part->renderers = {skin, plate, stray, nullptr};
        // Gives the components a frame to start before a test calls them.
        world.StepFrames(1);
    }
};

}  // namespace

TEST(InjectorObjectTest, BeginInjectSwapsThePartsRenderersForCollidableCopies) {
    Part rig;
    rig.part->BeginInject();
    rig.part->BeginInject();  // a second begin changes nothing
    const auto copies = Copies(*rig.body);
    ASSERT_EQ(copies.size(), 2u) << "the skin and the plate; the stray renderer is refused";
    ASSERT_EQ(rig.part->rendersContainers.size(), 2u);
    EXPECT_FALSE(rig.skin->enabled());
    EXPECT_FALSE(rig.plate->enabled());
    EXPECT_TRUE(rig.stray->enabled());
    EXPECT_TRUE(rig.part->gameObject()->activeInHierarchy()) << "the part itself stays";

    for (const auto& container : rig.part->rendersContainers) {
        ASSERT_TRUE(container.gameObject);
        // The skin sits on the part itself, so its copy goes under the body, while the plate's
        // copy goes under the part. That is why the part has to stay active.
        EXPECT_EQ(container.gameObject->transform().parent(),
                  container.owner->transform()->parent());
        EXPECT_EQ(container.meshRenderer->sharedMaterial(), container.owner->sharedMaterial());
        EXPECT_NE(container.gameObject->GetComponent<engine::MeshCollider>(), nullptr);
    }
    // The baked skin stands where the skin was, at world scale 1 (its mesh carries the x2).
    const auto& skinCopy = rig.part->rendersContainers[0];
    // Under a parent scaled by 2 the copy needs a local scale of 0.5 to reach world scale 1. The
    // baked vertices hold the doubling instead; applying both would make the skin twice too large.
    EXPECT_LT(engine::Vectors::Distance(skinCopy.gameObject->transform().lossyScale(),
                                        engine::Vec3(1.0f)),
              1e-5f);
    // Comparing vertex 0 of both meshes relies on baking keeping the vertex order. Both must land
    // on the same point in the world, whatever their local coordinates.
    const engine::Vec3 corner = skinCopy.meshFilter->mesh()->vertices()[0];
    const engine::Vec3 sourceCorner = rig.skin->sharedMesh()->vertices()[0];
    EXPECT_LT(engine::Vectors::Distance(skinCopy.gameObject->transform().TransformPoint(corner),
                                        rig.skin->transform()->TransformPoint(sourceCorner)),
              1e-4f);
    // The plain copy shares the plate's mesh and pose.
    const auto& plateCopy = rig.part->rendersContainers[1];
    // Compares addresses: a plain mesh is shared with the source, not duplicated, and so its copy
    // takes over the source's scale too.
    EXPECT_EQ(plateCopy.meshFilter->mesh(), rig.plate->GetComponent<engine::MeshFilter>()->mesh());
    EXPECT_LT(engine::Vectors::Distance(plateCopy.gameObject->transform().position(),
                                        rig.plate->transform()->position()),
              1e-5f);

    // Aiming rays hit the copies: the plate stands in front of the chest.
    const auto hit =
        engine::PhysicsWorld::Of(rig.world).Raycast({0.0f, 2.0f, -5.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->transform()->gameObject(), plateCopy.gameObject.Get());
}

TEST(InjectorObjectTest, EndInjectRestoresEverySourceAndLeavesNoCopy) {
    Part rig;
    rig.plate->SetEnabled(false);  // switched off before: stays off
    rig.part->BeginInject();
    rig.part->EndInject();
    // A frame passes before the search, so that copies whose destruction was only requested are
    // really gone.
    rig.world.StepFrames(1);
    EXPECT_TRUE(Copies(*rig.body).empty());
    EXPECT_TRUE(rig.part->rendersContainers.empty());
    EXPECT_TRUE(rig.skin->isActiveAndEnabled());
    EXPECT_FALSE(rig.plate->enabled());

    // A part destroyed mid-injection takes its copies with it (the skin's copy is its sibling).
    rig.part->BeginInject();
    // The plate is still switched off at this point, so a count of two means that disabled
    // renderers are copied as well.
    ASSERT_EQ(Copies(*rig.body).size(), 2u);
    rig.world.Destroy(*rig.part->gameObject());
    // Destroying the part doesn't remove the skin's copy through the hierarchy, so the component
    // has to do it. The second frame leaves time for destruction that starts in response.
    rig.world.StepFrames(2);
    EXPECT_TRUE(Copies(*rig.body).empty());
}

// Has a suite name of its own because gtest doesn't allow tests with a fixture and tests without
// one in the same suite.
class InjectorObjectContentTest : public splice::testing::DummyContentFixture {};

TEST_F(InjectorObjectContentTest, TheDummysPartsDentAndComeBackWhole) {
    Dummy* dummy = system->CreateDummy();
    ASSERT_NE(dummy, nullptr);
    RunFor(0.1f);
    const auto parts = dummy->gameObject()->GetComponentsInChildren<InjectorObject>();
    ASSERT_GE(parts.size(), 4u) << "body, head, arms and legs are dent-able";
    std::vector<engine::RendererComponent*> sources;
    for (InjectorObject* part : parts) {
        for (const auto& renderer : part->renderers) {
            ASSERT_TRUE(renderer) << part->gameObject()->name();
            ASSERT_NE(renderer->sharedMaterial(), nullptr);
            EXPECT_EQ(renderer->sharedMaterial()->shaderName(), "dent")
                << part->gameObject()->name();
            // Kept to compare the total with the number of copies and to check each source after
            // the parts have ended.
            sources.push_back(renderer.Get());
        }
        part->BeginInject();
    }
    // Equality means one copy for each listed renderer, so none was refused and none is copied
    // twice.
    EXPECT_EQ(Copies(*dummy->gameObject()).size(), sources.size());
    // A ray at the chest from the front meets the baked body.
    const auto hit =
        engine::PhysicsWorld::Of(world).Raycast({0.0f, 1.2f, -5.0f}, {0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(hit.has_value());
    // All copies share one name, so this shows that the ray met a copy, not which part it belongs
    // to.
    EXPECT_EQ(hit->transform()->gameObject()->name(), kCopy);

    for (InjectorObject* part : parts) {
        part->EndInject();
    }
    RunFor(0.1f);
    EXPECT_TRUE(Copies(*dummy->gameObject()).empty());
    for (engine::RendererComponent* source : sources) {
        EXPECT_TRUE(source->isActiveAndEnabled()) << source->gameObject()->name();
    }
}
