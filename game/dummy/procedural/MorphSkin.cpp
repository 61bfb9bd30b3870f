/*
 * Builds one skinned mesh for a morph out of primitive parts, in the dummy's rest pose. Setup
 * finds that pose on the dummy and hands it to Build, which bakes the primitives into the
 * renderer's space with bone weights and blend-shape offsets. The list of used joints ties the
 * result together: a joint's position in it is its index in the weights, the bind poses and the
 * renderer's bones. The rest pose must be captured before Setup runs.
 */
#include "game/dummy/procedural/MorphSkin.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Quaternions.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphObject.hpp"
#include "game/dummy/procedural/DummyRestPose.hpp"

namespace splice {

namespace {

// The texture's v coordinate follows the height in the dummy, so a texture can paint
// trousers below the waist (the dummy is about two units tall).
constexpr float kTextureHeight = 2.0f;

glm::mat4 Trs(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// The direction a vertex moves when the part swells: away from the centre for round shapes,
// away from the part's long axis for the rest. Shared corners of flat faces agree on it, so
// the swollen surface stays closed.
glm::vec3 Outward(const engine::MeshShape& shape, const glm::vec3& p) {
    glm::vec3 d = (shape.kind == "sphere" || shape.kind == "box") ? p : glm::vec3(p.x, 0.0f, p.z);
    // A point on the axis has no sideways direction, and normalizing zero would give NaN. Cap
    // centres at heights 0.5 and -0.5 get straight up and straight down instead.
    if (glm::dot(d, d) < 1e-8f) {
        d = glm::vec3(0.0f, p.y >= 0.0f ? 1.0f : -1.0f, 0.0f);
    }
    return glm::normalize(d);
}

struct SkinBuffers {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<engine::BoneWeight> weights;
    std::vector<std::uint32_t> indices;
    // Vertex offsets, one list per ShapeIndex value, each as long as `positions`.
    std::vector<glm::vec3> shapes[4];

    // Room for exactly this much: the buffers become the mesh as they are, so no slack from
    // growing is kept for the life of the dummy.
    void Reserve(size_t vertices, size_t indexCount) {
        positions.reserve(vertices);
        normals.reserve(vertices);
        colors.reserve(vertices);
        uvs.reserve(vertices);
        weights.reserve(vertices);
        for (std::vector<glm::vec3>& shape : shapes) {
            shape.reserve(vertices);
        }
        indices.reserve(indexCount);
    }
};

// Gives the joint's index in `used`, appending it on first use so that parts on the same joint
// share one bone; -1 when the rest pose has no such joint. The pointers stay valid only while the
// rest pose is not captured again.
int BoneSlot(const std::string& name, const DummyRestPose& rest,
             std::vector<const DummyRestPose::Joint*>& used) {
    const DummyRestPose::Joint* joint = rest.Find(name);
    if (!joint) {
        return -1;
    }
    auto found = std::find(used.begin(), used.end(), joint);
    if (found != used.end()) {
        return static_cast<int>(found - used.begin());
    }
    used.push_back(joint);
    return static_cast<int>(used.size()) - 1;
}

}  // namespace

void MorphSkin::Part::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "bone", bone);
    engine::Field(v, "shape", shape);
    engine::Field(v, "position", position);
    engine::Field(v, "rotation", rotation);
    engine::Field(v, "scale", scale);
    engine::Field(v, "blendBone", blendBone);
    engine::Field(v, "blendStart", blendStart);
    engine::Field(v, "blendEnd", blendEnd);
    engine::Field(v, "muscle", muscle);
    engine::Field(v, "fat", fat);
    engine::Field(v, "slim", slim);
}

void MorphSkin::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "parts", parts);
    engine::Field(v, "meshRenderer", meshRenderer);
}

void MorphSkin::Setup(MorphObject& morph) {
    Dummy* dummy = morph.Dummy();
    DummyRestPose* rest = dummy ? dummy->GetComponent<DummyRestPose>() : nullptr;
    if (!rest) {
        engine::Log::Error("MorphSkin on '{0}': the dummy has no DummyRestPose to build in",
                           gameObject()->name());
        return;
    }
    Build(*rest, *dummy->transform());
}

bool MorphSkin::Build(const DummyRestPose& restPose, engine::Transform& dummyRoot) {
    if (!meshRenderer) {
        meshRenderer = GetComponent<engine::SkinnedMeshRenderer>();
    }
    if (!meshRenderer) {
        engine::Log::Error("MorphSkin on '{0}' has no SkinnedMeshRenderer", gameObject()->name());
        return false;
    }
    // The renderer's placement in the dummy's space: mesh space is the renderer's space.
    const glm::mat4 rootFromRenderer =
        dummyRoot.worldToLocalMatrix() * meshRenderer->transform()->localToWorldMatrix();
    // Joints are known in the dummy's space but vertices are stored in the renderer's, so this
    // matrix brings the one into the other.
    const glm::mat4 rendererFromRoot = glm::inverse(rootFromRenderer);

    std::vector<const DummyRestPose::Joint*> used;
    // The primitives are built in a first pass so their sizes can be summed and the buffers
    // reserved once.
    std::vector<std::unique_ptr<engine::Mesh>> partMeshes;
    partMeshes.reserve(parts.size());
    size_t vertexTotal = 0;
    size_t indexTotal = 0;
    for (const Part& part : parts) {
        // Parts on unknown joints are reported below and never built.
        partMeshes.push_back(restPose.Find(part.bone) ? part.shape.Build() : nullptr);
        if (partMeshes.back()) {
            vertexTotal += partMeshes.back()->vertexCount();
            indexTotal += partMeshes.back()->indices().size();
        }
    }
    SkinBuffers out;
    out.Reserve(vertexTotal, indexTotal);
    for (size_t partIndex = 0; partIndex < parts.size(); ++partIndex) {
        const Part& part = parts[partIndex];
        const int slot = BoneSlot(part.bone, restPose, used);
        if (slot < 0) {
            engine::Log::Error("MorphSkin on '{0}': no dummy joint named '{1}'",
                               gameObject()->name(), part.bone);
            continue;
        }
        // An unknown blend joint gives -1 just like an empty name, and the part then follows its
        // own bone alone.
        const int blendSlot =
            part.blendBone.empty() ? -1 : BoneSlot(part.blendBone, restPose, used);
        std::unique_ptr<engine::Mesh> mesh = std::move(partMeshes[partIndex]);
        if (!mesh) {
            continue;
        }
        // Read right to left: the part's own scale, rotation and position, then the joint's rest
        // placement in the dummy.
        const glm::mat4 rootFromPart =
            used[slot]->rootFromJoint *
            Trs(part.position, engine::Quaternions::Euler(part.rotation), part.scale);
        const glm::mat4 meshFromPart = rendererFromRoot * rootFromPart;
        // The inverse transpose keeps normals perpendicular to the surface when the part is scaled
        // unevenly.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(meshFromPart)));
        const glm::vec3 jointInMesh =
            glm::vec3(rendererFromRoot * used[slot]->rootFromJoint * glm::vec4(0, 0, 0, 1));
        float minY = 0.0f, maxY = 0.0f;
        for (const glm::vec3& p : mesh->vertices()) {
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // The lower bound keeps the division by halfHeight below finite for a flat shape.
        const float halfHeight = std::max(1e-4f, 0.5f * (maxY - minY));
        const float midY = 0.5f * (maxY + minY);

        // Each primitive numbers its vertices from 0, so its indices are shifted by the count
        // already stored. After a 24-vertex part, index 3 of the next one becomes 27.
        const auto base = static_cast<std::uint32_t>(out.positions.size());
        for (size_t i = 0; i < mesh->vertexCount(); ++i) {
            const glm::vec3 p = mesh->vertices()[i];
            const glm::vec3 position = glm::vec3(meshFromPart * glm::vec4(p, 1.0f));
            out.positions.push_back(position);
            const glm::vec3 n =
                i < mesh->normals().size() ? mesh->normals()[i] : glm::vec3(0, 1, 0);
            out.normals.push_back(glm::normalize(normalMatrix * n));
            out.colors.push_back(part.shape.color);
            const glm::vec3 inRoot = glm::vec3(rootFromPart * glm::vec4(p, 1.0f));
            // Measured in the dummy's space, not the part's: height 1 gives v = 0.5, and heights
            // beyond 0 to 2 are clamped.
            out.uvs.emplace_back(0.5f, std::clamp(inRoot.y / kTextureHeight, 0.0f, 1.0f));

            engine::BoneWeight weight;
            // The second index must be a valid bone even without a blend joint, so it falls back
            // to 0, where its weight is 0.
            weight.boneIndex = glm::ivec4(slot, std::max(blendSlot, 0), 0, 0);
            weight.weight = glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
            // Equal heights would divide by zero, so such a part stays fully on its own bone.
            if (blendSlot >= 0 && part.blendEnd != part.blendStart) {
                const float t = std::clamp(
                    (p.y - part.blendStart) / (part.blendEnd - part.blendStart), 0.0f, 1.0f);
                // With blendStart 0.2 and blendEnd -0.2, a vertex at height 0 has t = 0.5 and
                // weights 0.75 and 0.25. Each pair sums to 1.
                weight.weight = glm::vec4(1.0f - 0.5f * t, 0.5f * t, 0.0f, 0.0f);
            }
            out.weights.push_back(weight);

            // Normalized after the transform, so the muscle, fat and slim amounts are distances in
            // mesh space whatever the part's scale.
            const glm::vec3 outward =
                glm::normalize(glm::mat3(meshFromPart) * Outward(part.shape, p));
            // 1 at mid-height, falling to 0 at either end. The muscle offset is thus full in the
            // middle, 0.675 of it halfway to an end and 0.35 at the end.
            const float middle = 1.0f - std::min(1.0f, std::abs(p.y - midY) / halfHeight);
            out.shapes[Muscle].push_back(outward * part.muscle * (0.35f + 0.65f * middle));
            out.shapes[Fat].push_back(outward * part.fat);
            out.shapes[Slim].push_back(-outward * part.slim);
            // The offset reaches exactly to the joint, so at full strength every vertex of the
            // part meets there.
            out.shapes[Shrink].push_back(jointInMesh - position);
        }
        for (std::uint32_t index : mesh->indices()) {
            out.indices.push_back(base + index);
        }
    }

    auto skin = std::make_unique<engine::Mesh>(gameObject()->name() + " skin");
    skin->SetVertices(std::move(out.positions));
    skin->SetNormals(std::move(out.normals));
    skin->SetColors(std::move(out.colors));
    skin->SetUVs(std::move(out.uvs));
    skin->SetTriangles(std::move(out.indices));
    skin->SetBoneWeights(std::move(out.weights));
    std::vector<glm::mat4> bindPoses;
    std::vector<engine::Ref<engine::Transform>> bones;
    for (const DummyRestPose::Joint* joint : used) {
        // Takes a mesh-space vertex into the joint's rest space. Bind poses and bones are filled
        // in the order of `used`, since the weights refer to them by that index.
        bindPoses.push_back(glm::inverse(joint->rootFromJoint) * rootFromRenderer);
        bones.push_back(joint->transform);
    }
    skin->SetBindPoses(std::move(bindPoses));
    // The shapes are added in ShapeIndex order; keep the two in step.
    skin->AddBlendShape("Muscle", std::move(out.shapes[Muscle]));
    skin->AddBlendShape("Fat", std::move(out.shapes[Fat]));
    skin->AddBlendShape("Slim", std::move(out.shapes[Slim]));
    skin->AddBlendShape("Shrink", std::move(out.shapes[Shrink]));
    meshRenderer->SetSharedMesh(std::move(skin));
    meshRenderer->bones = std::move(bones);
    // The first joint used becomes the root bone, so the order of `parts` decides it; with no
    // usable part it is left empty.
    meshRenderer->rootBone = used.empty() ? engine::Ref<engine::Transform>() : used[0]->transform;
    return true;
}

}  // namespace splice
