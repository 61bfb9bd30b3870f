#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.hpp"
#include "engine/render/RendererComponent.hpp"

namespace engine {

class Transform;

// Draws a mesh deformed by bones and blend shapes, skinned on the CPU each drawn frame.
// Bone i moves the vertices weighted to it by bones[i].localToWorld * bindPoses[i] (a bind
// pose takes mesh space to the bone's space at bind time). A missing bone holds its vertices
// to this renderer's transform. Blend shape weights run 0..100 and add weight/100 of each
// shape's deltas before skinning.
class SkinnedMeshRenderer final : public RendererComponent {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    Mesh* sharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Mesh* mesh);
    Mesh* SetSharedMesh(std::unique_ptr<Mesh> mesh);

    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    // Clamped to 0..100; an index outside the mesh's shapes is ignored (reads 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // The current pose into `out` (replacing its contents): positions and normals relative
    // to this renderer's position and rotation, its scale kept in.
    void BakeMesh(Mesh& out) const;

    bool PrepareDraw(const CameraView& view, DrawPacket& out) override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    // The deformed vertices in world space; false when nothing deforms the mesh.
    bool Deform(std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) const;
    bool Deforms() const;

    Ref<Mesh> mesh_;
    std::unique_ptr<Mesh> owned_;
    std::vector<float> weights_;
    std::unique_ptr<Mesh> skinned_;
    const Mesh* skinnedSource_ = nullptr;
    std::uint64_t skinnedSourceVersion_ = ~0ull;
    mutable std::vector<glm::mat4> skinMatrices_;
    mutable std::vector<glm::vec3> morphedPositions_;
    mutable std::vector<glm::vec3> morphedNormals_;
};

}  // namespace engine
