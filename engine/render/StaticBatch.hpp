#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Mesh.hpp"

namespace engine {

class MeshRenderer;

// Merges the still scenery below its object into one mesh per material when it starts, so a
// room of a hundred props costs a few draws instead of a hundred. A part is merged when it
// keeps still for sure: it and every object between it and this one carry nothing but a
// transform, a mesh filter, a mesh renderer and colliders (no animator, no script that could
// move it), its mesh has no bones or blend shapes and one sub-mesh, its material is opaque and
// it has no per-object material values. The merged parts' renderers are switched off (their
// objects, colliders included, stay as they are); everything else draws as before. The merged
// meshes live on a child "[Static Batch]", so they show and hide with this object.
// Parts are merged per square cell of `cellSize` across this object's local X and Z (by the
// centre of each part's bounds), so a long course becomes a row of compact meshes that the
// renderer can cull and order by distance, instead of one mesh that is always drawn whole.
// A cell size of zero or below merges each material into a single mesh.
class StaticBatch final : public Component {
public:
    float cellSize = 24.0f;

    // Merging happens in Start, once every part below has built its mesh.
    void Start() override;
    void VisitFields(FieldVisitor& visitor) override;

    // How many renderers were merged, and into how many meshes.
    size_t mergedRenderers() const { return merged_.size(); }
    size_t batchCount() const { return batches_.size(); }

private:
    bool IsStill(const GameObject& object) const;
    static bool Mergeable(const MeshRenderer& renderer);

    std::vector<Ref<MeshRenderer>> merged_;
    std::vector<Ref<GameObject>> batches_;
};

}  // namespace engine
