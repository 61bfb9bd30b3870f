/*
 * Fills a world with a fixed demo scene made wholly in code. BuildRenderDemoScene sets the fog and
 * ambient light, then adds the camera, the sun and the objects; the skinned column and the flask
 * have helpers of their own. Meshes and materials are built as unique_ptrs and moved into
 * components, so later changes go through the component. The column depends on its order of steps:
 * joints at rest, then bind poses, then the bend.
 */
#include "engine/render/RenderDemo.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace engine {

namespace {

MeshRenderer& AddMesh(World& world, const char* name, std::unique_ptr<Mesh> mesh,
                      std::unique_ptr<Material> material, const glm::vec3& position,
                      Transform* parent = nullptr) {
    GameObject& object = world.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);
    object.AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return *renderer;
}

std::unique_ptr<Material> Lit(const char* name, const glm::vec4& color) {
    auto material = std::make_unique<Material>(name, "lit");
    material->SetColor("_Color", color);
    return material;
}

// A column of rings from y = 0 to 2: the lower half follows bone 0, the upper bone 1, blended
// in the middle; a "Bulge" shape swells the middle.
void AddSkinnedColumn(World& world, const glm::vec3& position) {
    GameObject& root = world.CreateGameObject("Skinned Column");
    root.transform().SetLocalPosition(position);
    GameObject& lower = world.CreateGameObject("joint_lower", &root.transform());
    GameObject& upper = world.CreateGameObject("joint_upper", &lower.transform());
    upper.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});

    // The outline runs from the axis out to radius 0.28 and back: (0, 0), nine points at heights
    // 0, 0.25 and so on up to 2, then (0, 2).
    std::vector<glm::vec2> profile{{0.0f, 0.0f}};
    const int rings = 8;
    for (int i = 0; i <= rings; ++i) {
        profile.emplace_back(0.28f, 2.0f * static_cast<float>(i) / rings);
    }
    profile.emplace_back(0.0f, 2.0f);
    std::unique_ptr<Mesh> mesh = MeshBuilders::Lathe(profile, 10, true);
    mesh->SetName("Column");

    std::vector<BoneWeight> weights(mesh->vertexCount());
    std::vector<glm::vec3> bulge(mesh->vertexCount());
    for (size_t i = 0; i < mesh->vertexCount(); ++i) {
        const glm::vec3 p = mesh->vertices()[i];
        // Share of the upper bone, rising from 0 at y = 0.75 to 1 at y = 1.25. With rings 0.25
        // apart only the one at y = 1 is blended, half and half: (1 - 0.75) / 0.5 = 0.5.
        const float upperShare = std::clamp((p.y - 0.75f) / 0.5f, 0.0f, 1.0f);
        // The indices follow the order of the bind poses and of `bones` below: 0 is the lower
        // joint, 1 the upper. The last two slots carry weight 0.
        weights[i].boneIndex = glm::ivec4(0, 1, 0, 0);
        weights[i].weight = glm::vec4(1.0f - upperShare, upperShare, 0.0f, 0.0f);
        // Offsets point away from the axis and fade to 0 at both ends: at y = 1 the swell is 1 and
        // the offset 0.28 x 1.2 = 0.336, at y = 0.25 it is a quarter of that.
        const float swell = std::max(0.0f, 1.0f - std::abs(p.y - 1.0f));
        bulge[i] = glm::vec3(p.x, 0.0f, p.z) * (swell * 1.2f);
    }
    mesh->SetBoneWeights(std::move(weights));
    // Bind poses at the rest pose, relative to the renderer (the root).
    mesh->SetBindPoses({glm::inverse(lower.transform().localToWorldMatrix()) *
                            root.transform().localToWorldMatrix(),
                        glm::inverse(upper.transform().localToWorldMatrix()) *
                            root.transform().localToWorldMatrix()});
    const int bulgeIndex = mesh->AddBlendShape("Bulge", std::move(bulge));

    auto* skinned = root.AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMesh(std::move(mesh));
    skinned->bones = {Ref<Transform>(&lower.transform()), Ref<Transform>(&upper.transform())};
    skinned->rootBone = Ref<Transform>(&lower.transform());
    skinned->SetSharedMaterial(Lit("Column", glm::vec4(0.45f, 0.8f, 0.45f, 1.0f)));
    skinned->SetBlendShapeWeight(bulgeIndex, 60.0f);
    // Bent only after the bind poses were taken; bending earlier would make the bent joint the
    // rest pose and the column would stay straight. The upper bind pose moves points down by 1, so
    // the bend turns around the ring at y = 1.
    upper.transform().SetLocalRotation(Quaternions::Euler(0.0f, 0.0f, -40.0f));
}

void AddFlask(World& world, const glm::vec3& position) {
    // A round-bottomed flask with a neck, walked bottom to top.
    const std::vector<glm::vec2> outside{{0.0f, 0.0f},   {0.3f, 0.05f},  {0.45f, 0.22f},
                                         {0.48f, 0.45f}, {0.4f, 0.68f},  {0.18f, 0.85f},
                                         {0.15f, 1.1f},  {0.18f, 1.15f}, {0.0f, 1.15f}};
    std::vector<glm::vec2> inside;
    // Shrinks the outline to fit within the glass: the widest point (0.48, 0.45) becomes (0.432,
    // 0.435), the bottom rises to 0.03 and the top comes down from 1.15 to 1.065.
    for (const glm::vec2& p : outside) {
        inside.emplace_back(p.x * 0.9f, 0.03f + p.y * 0.9f);
    }
    GameObject& flask = world.CreateGameObject("Flask");
    flask.transform().SetLocalPosition(position);

    auto liquidMaterial = std::make_unique<Material>("Liquid", "liquid");
    liquidMaterial->cull = CullMode::Off;
    liquidMaterial->SetColor("_Tint", glm::vec4(1.0f, 0.35f, 0.6f, 1.0f));
    liquidMaterial->SetColor("_TopColor", glm::vec4(1.0f, 0.7f, 0.85f, 1.0f));
    liquidMaterial->SetColor("_RimColor", glm::vec4(1.0f, 0.9f, 0.95f, 1.0f));
    liquidMaterial->SetFloat("_RimPower", 2.5f);
    // The liquid's origin sits at the middle of the bulb: half full at fill 0.5.
    MeshRenderer& liquid =
        AddMesh(world, "Liquid", MeshBuilders::Lathe(inside, 14, false), std::move(liquidMaterial),
                {0.0f, 0.0f, 0.0f}, &flask.transform());
    // `liquidMaterial` is null after the move above, so these two values are set through the
    // renderer. The fill works out to 0.08.
    liquid.material()->SetFloat("_FillAmount", 0.5f - 0.42f);
    liquid.material()->SetFloat("_WobbleX", 0.12f);

    auto glass = Lit("Glass", glm::vec4(0.85f, 0.95f, 1.0f, 0.28f));
    glass->blend = BlendMode::Transparent;
    glass->SetColor("_RimColor", glm::vec4(1.0f, 1.0f, 1.0f, 0.8f));
    AddMesh(world, "Glass", MeshBuilders::Lathe(outside, 14, false), std::move(glass),
            {0.0f, 0.0f, 0.0f}, &flask.transform());

    GameObject& sparkles = world.CreateGameObject("Sparkles", &flask.transform());
    sparkles.transform().SetLocalPosition({0.0f, 1.15f, 0.0f});
    sparkles.transform().SetLocalRotation(Quaternions::Euler(-90.0f, 0.0f, 0.0f));  // +Z up
    // About 38 sparkles are alive at once (24 per second x 1.6 s), well under the default
    // maxParticles of 200. Gravity is 0.02 x 9.81, about 0.2, which takes only 0.3 off the speed
    // of 0.9 within a lifetime, so they are still rising when they die.
    auto* particles = sparkles.AddComponent<ParticleSystem>();
    particles->startColor = glm::vec4(1.0f, 0.85f, 0.3f, 1.0f);
    particles->startLifetime = 1.6f;
    particles->startSpeed = 0.9f;
    particles->startSize = 0.14f;
    particles->rateOverTime = 24.0f;
    particles->coneAngle = 22.0f;
    particles->gravityModifier = 0.02f;
    particles->endSizeMultiplier = 0.4f;
}

}  // namespace

void BuildRenderDemoScene(World& world) {
    RenderSettings& settings = RenderSettings::Of(world);
    settings.fog = true;
    settings.fogColor = glm::vec4(0.84f, 0.92f, 1.0f, 1.0f);
    settings.fogStartDistance = 9.0f;
    settings.fogEndDistance = 32.0f;
    settings.ambientLight = glm::vec4(0.55f, 0.57f, 0.65f, 1.0f);

    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalPosition({0.0f, 2.4f, -6.5f});
    // LookAt turns the camera from where it stands, so the position has to be set first.
    cameraObject.transform().LookAt(glm::vec3(0.0f, 1.0f, 0.0f));
    auto* camera = cameraObject.AddComponent<Camera>();
    camera->fieldOfView = 55.0f;

    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().SetLocalRotation(Quaternions::Euler(50.0f, 30.0f, 0.0f));
    sun.AddComponent<Light>()->intensity = 0.75f;

    AddMesh(world, "Ground", MeshBuilders::Plane(60.0f, 80.0f, 1),
            Lit("Ground", glm::vec4(0.5f, 0.78f, 0.45f, 1.0f)), {0.0f, 0.0f, 20.0f});
    AddMesh(world, "Sphere", MeshBuilders::Sphere(0.6f, 1),
            Lit("Sphere", glm::vec4(1.0f, 0.45f, 0.35f, 1.0f)), {-1.3f, 0.6f, 0.2f});
    MeshRenderer& box =
        AddMesh(world, "Box", MeshBuilders::Box(glm::vec3(0.9f)),
                Lit("Box", glm::vec4(1.0f, 0.82f, 0.25f, 1.0f)), {1.35f, 0.45f, 0.4f});
    box.transform()->SetLocalRotation(Quaternions::Euler(0.0f, 35.0f, 0.0f));
    AddSkinnedColumn(world, {0.2f, 0.0f, 2.6f});
    AddFlask(world, {-0.1f, 0.0f, -1.6f});
    // The x positions run from -9 to 9 while z cycles through 14, 18 and 22. From the camera at z
    // = -6.5 that is 20.5 to 28.5 away along z, within the fog's range of 9 to 32.
    for (int i = 0; i < 7; ++i) {
        const float x = -9.0f + 3.0f * static_cast<float>(i);
        AddMesh(world, "Far Cone", MeshBuilders::Cone(0.9f, 3.0f, 7),
                Lit("Far Cone", glm::vec4(0.3f, 0.6f, 0.9f, 1.0f)),
                {x, 1.5f, 14.0f + 4.0f * static_cast<float>(i % 3)});
    }
}

}  // namespace engine
