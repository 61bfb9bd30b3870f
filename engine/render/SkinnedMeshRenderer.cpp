/*
 * Draws a mesh deformed on the CPU by bones and blend shapes. PrepareDraw hands over the shared
 * mesh untouched when nothing deforms it; otherwise it fills a private copy through Deform, which
 * applies blend shapes, then skinning, and writes world-space results. BakeMesh uses the same
 * Deform but turns the results back into the object's own space. The scratch vectors are members,
 * so their memory is reused between calls, and two calls on one renderer must not overlap.
 */
#include "engine/render/SkinnedMeshRenderer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    mesh_ = Ref<Mesh>(mesh);
    // The adopted mesh is kept when it is the very one being assigned; otherwise this renderer has
    // no more use for it.
    if (owned_ && owned_.get() != mesh) {
        owned_.reset();
    }
}

Mesh* SkinnedMeshRenderer::SetSharedMesh(std::unique_ptr<Mesh> mesh) {
    owned_ = std::move(mesh);
    mesh_ = Ref<Mesh>(owned_.get());
    return owned_.get();
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    const Mesh* mesh = sharedMesh();
    if (!mesh || index < 0 || index >= mesh->blendShapeCount()) {
        return;
    }
    if (weights_.size() < static_cast<size_t>(mesh->blendShapeCount())) {
        weights_.resize(static_cast<size_t>(mesh->blendShapeCount()), 0.0f);
    }
    // Weights run from 0 to 100. Clamping would let NaN through, so non-finite values, infinity
    // included, become 0.
    weights_[static_cast<size_t>(index)] =
        std::isfinite(weight) ? std::clamp(weight, 0.0f, 100.0f) : 0.0f;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && static_cast<size_t>(index) < weights_.size()
               ? weights_[static_cast<size_t>(index)]
               : 0.0f;
}

// Having bones is enough, even when they rest in the bind pose. Without bones, a single non-zero
// weight decides.
bool SkinnedMeshRenderer::Deforms() const {
    return !bones.empty() ||
           std::any_of(weights_.begin(), weights_.end(), [](float w) { return w != 0.0f; });
}

bool SkinnedMeshRenderer::Deform(std::vector<glm::vec3>& positions,
                                 std::vector<glm::vec3>& normals) const {
    const Mesh* mesh = sharedMesh();
    if (!mesh) {
        return false;
    }
    const size_t count = mesh->vertexCount();
    // Starts over from the shared mesh on each call, so blend shape offsets do not build up from
    // frame to frame.
    morphedPositions_.assign(mesh->vertices().begin(), mesh->vertices().end());
    morphedNormals_.assign(count, glm::vec3(0.0f));
    // Vertices without a normal keep the zero vector set above.
    std::copy_n(mesh->normals().begin(), std::min(count, mesh->normals().size()),
                morphedNormals_.begin());
    const auto& shapes = mesh->blendShapes();
    for (size_t k = 0; k < shapes.size() && k < weights_.size(); ++k) {
        // A weight of 50 adds half of each delta. Every shape must hold a position delta for each
        // vertex, while its normal deltas may be empty.
        const float w = weights_[k] / 100.0f;
        if (w == 0.0f) {
            continue;
        }
        for (size_t i = 0; i < count; ++i) {
            morphedPositions_[i] += shapes[k].deltaPositions[i] * w;
        }
        for (size_t i = 0; i < shapes[k].deltaNormals.size(); ++i) {
            morphedNormals_[i] += shapes[k].deltaNormals[i] * w;
        }
    }

    const glm::mat4& own = transform()->localToWorldMatrix();
    positions.resize(count);
    normals.resize(count);
    const bool skinning = !bones.empty() && mesh->boneWeights().size() == count;
    if (!skinning) {
        // The inverse transpose keeps normals perpendicular to the surface under non-uniform
        // scale.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(own)));
        for (size_t i = 0; i < count; ++i) {
            positions[i] = glm::vec3(own * glm::vec4(morphedPositions_[i], 1.0f));
            normals[i] = normalMatrix * morphedNormals_[i];
        }
    } else {
        const auto& bindPoses = mesh->bindPoses();
        skinMatrices_.resize(bones.size());
        for (size_t b = 0; b < bones.size(); ++b) {
            const Transform* bone = bones[b].Get();
            // The bind pose takes a vertex from mesh space to the bone's space, and the bone's
            // matrix takes it on to the world. Where the bone or its bind pose is missing, this
            // object's own matrix stands in, so those vertices move with the object.
            skinMatrices_[b] =
                bone && b < bindPoses.size() ? bone->localToWorldMatrix() * bindPoses[b] : own;
        }
        const auto& weights = mesh->boneWeights();
        for (size_t i = 0; i < count; ++i) {
            glm::mat4 blended(0.0f);
            float total = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const float w = weights[i].weight[k];
                const int b = weights[i].boneIndex[k];
                if (w <= 0.0f) {
                    continue;
                }
                blended += (b >= 0 && static_cast<size_t>(b) < skinMatrices_.size()
                                ? skinMatrices_[static_cast<size_t>(b)]
                                : own) *
                           w;
                total += w;
            }
            // The conversion to vec3 drops w without dividing, so the weights must sum to 1. A
            // total of 0.8 would put the vertex at 80% of its distance from the world origin;
            // scaling by 1 / 0.8 = 1.25 corrects that. With no positive weight at all, the vertex
            // follows the object.
            if (total <= 0.0f) {
                blended = own;
            } else if (std::abs(total - 1.0f) > 1e-4f) {
                blended = blended * (1.0f / total);
            }
            positions[i] = glm::vec3(blended * glm::vec4(morphedPositions_[i], 1.0f));
            normals[i] = glm::mat3(blended) * morphedNormals_[i];
        }
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        // A zero normal stays zero, as dividing by its length would give NaN.
        n = length > 1e-12f ? n / length : n;
    }
    return true;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    const Mesh* mesh = sharedMesh();
    // The output is emptied before the source is read, so it must not be the shared mesh itself.
    out.Clear();
    if (!mesh) {
        return;
    }
    std::vector<glm::vec3> positions, normals;
    Deform(positions, normals);
    const Transform& t = *transform();
    // Undoes only position and rotation, so the object's scale stays in the baked vertices: at
    // scale 2, a vertex at x = 1 is baked at x = 2. Being a pure rotation, the 3x3 part keeps
    // normals at unit length.
    const glm::mat4 toLocal =
        glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
    const glm::mat3 rotateBack(toLocal);
    for (size_t i = 0; i < positions.size(); ++i) {
        positions[i] = glm::vec3(toLocal * glm::vec4(positions[i], 1.0f));
        normals[i] = rotateBack * normals[i];
    }
    out.SetVertices(std::move(positions));
    out.SetNormals(std::move(normals));
    out.SetUVs(mesh->uvs());
    out.SetColors(mesh->colors());
    for (const SubMesh& sub : mesh->subMeshes()) {
        // Vertices keep their order, so the source's indices fit the baked mesh unchanged.
        out.AddSubMesh(
            std::vector<std::uint32_t>(mesh->indices().begin() + sub.indexStart,
                                       mesh->indices().begin() + sub.indexStart + sub.indexCount));
    }
}

bool SkinnedMeshRenderer::PrepareDraw(const CameraView& /*view*/, DrawPacket& out) {
    const Mesh* mesh = sharedMesh();
    if (!mesh || mesh->indices().empty()) {
        return false;
    }
    if (!Deforms()) {
        out.mesh = mesh;
        out.model = transform()->localToWorldMatrix();
        out.worldBounds = mesh->bounds().Transformed(out.model);
        return true;
    }
    // Rebuilt only for another mesh or a changed version of the same one. Otherwise UVs, colours
    // and indices are kept, and only positions and normals are rewritten below.
    if (!skinned_ || skinnedSource_ != mesh || skinnedSourceVersion_ != mesh->version()) {
        skinned_ = std::make_unique<Mesh>(mesh->name() + " (Skinned)");
        skinned_->MarkDynamic();
        skinned_->SetVertices(mesh->vertices());
        skinned_->SetUVs(mesh->uvs());
        skinned_->SetColors(mesh->colors());
        for (const SubMesh& sub : mesh->subMeshes()) {
            skinned_->AddSubMesh(std::vector<std::uint32_t>(
                mesh->indices().begin() + sub.indexStart,
                mesh->indices().begin() + sub.indexStart + sub.indexCount));
        }
        skinnedSource_ = mesh;
        skinnedSourceVersion_ = mesh->version();
    }
    Deform(skinned_->MutableVertices(), skinned_->MutableNormals());
    // Bounds are taken from the new positions, so this must follow Deform.
    skinned_->RecalculateBounds();
    skinned_->MarkModified();
    out.mesh = skinned_.get();
    // The vertices are already in world space; the object's matrix here would apply its transform
    // twice. The bounds need no transforming for the same reason.
    out.model = glm::mat4(1.0f);
    out.worldBounds = skinned_->bounds();
    return true;
}

void SkinnedMeshRenderer::VisitFields(FieldVisitor& v) {
    RendererComponent::VisitFields(v);
    Field(v, "bones", bones);
    Field(v, "rootBone", rootBone);
    Field(v, "blendShapeWeights", weights_);
}

}  // namespace engine
