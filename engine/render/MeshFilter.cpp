/*
 * Keeps the mesh to draw as a reference, with separate ownership for meshes handed over or built
 * from the shape at wake-up; a mesh set earlier wins over the shape.
 */
#include "engine/render/MeshFilter.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace engine {

MeshFilter::MeshFilter() {
    receivesTicks_ = false;
}

void MeshFilter::SetMesh(Mesh* mesh) {
    mesh_ = Ref<Mesh>(mesh);
    // Passing back the mesh this filter already owns must not delete it.
    if (owned_ && owned_.get() != mesh) {
        owned_.reset();
    }
}

Mesh* MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh) {
    owned_ = std::move(mesh);
    mesh_ = Ref<Mesh>(owned_.get());
    return owned_.get();
}

void MeshFilter::Awake() {
    if (!mesh_ && !shape.kind.empty()) {
        SetMesh(shape.Build());
    }
}

void MeshFilter::VisitFields(FieldVisitor& v) {
    Field(v, "shape", shape);
}

}  // namespace engine
