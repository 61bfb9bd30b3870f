#pragma once

#include "engine/physics/Collider.hpp"

namespace engine {

// A triangle mesh (vertex index triples, any winding). Static geometry: it never becomes part
// of a body (below one it follows its transform like a bodiless collider), and two meshes
// never touch each other, so it makes a poor trigger.
class MeshCollider final : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    // Replaces the triangles; takes effect at the next physics step or query.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newIndices);
    // Call after editing `vertices` or `indices` in place.
    void MarkMeshChanged() { ++version_; }

    void DescribeShape(ColliderShape& out) const override;
    void VisitFields(FieldVisitor& visitor) override;

private:
    int version_ = 0;
};

}  // namespace engine
