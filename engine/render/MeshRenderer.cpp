/*
 * Finds the MeshFilter on the same object, retrying while there is none, and fills the packet with
 * its mesh, matrix and world bounds. Returning false leaves the packet untouched.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/MeshFilter.hpp"

namespace engine {

bool MeshRenderer::PrepareDraw(const CameraView& /*view*/, DrawPacket& out) {
    if (!filter_) {
        filter_ = Ref<MeshFilter>(GetComponent<MeshFilter>());
    }
    const Mesh* mesh = filter_ ? filter_->mesh() : nullptr;
    if (!mesh || mesh->indices().empty()) {
        return false;
    }
    out.mesh = mesh;
    out.model = transform()->localToWorldMatrix();
    out.worldBounds = mesh->bounds().Transformed(out.model);
    return true;
}

}  // namespace engine
