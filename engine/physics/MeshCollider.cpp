/*
 * Hands a triangle mesh to physics by pointer, with a version number that reveals a change of
 * contents.
 */
#include "engine/physics/MeshCollider.hpp"

#include "engine/assets/FieldVisitor.hpp"

namespace engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    ++version_;
}

void MeshCollider::DescribeShape(ColliderShape& out) const {
    out.kind = ColliderShape::Kind::Mesh;
    // These point at the members themselves, so they are valid only while this collider lives.
    out.vertices = &vertices;
    out.indices = &indices;
    out.meshVersion = version_;
}

void MeshCollider::VisitFields(FieldVisitor& visitor) {
    VisitColliderFields(visitor);
    Field(visitor, "vertices", vertices);
    Field(visitor, "indices", indices);
}

}  // namespace engine
