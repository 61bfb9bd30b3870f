#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/path/PathCreator.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshShape.hpp"

namespace splice {

// The visible road of a course segment: authored tiles bent along a path curve. An optional
// begin tile, the middle tile repeated as often as the length needs and an optional end tile
// that finishes exactly at the curve's end. A tile is a mesh shape modelled along its local z;
// it is shifted so that its bounds start at z = 0, and its bounds' depth is its length. A
// tile vertex (x, y, z) placed at distance f = z + start lands on the curve point at f plus the
// curve rotation at f applied to (x * scaleXY.x, y * scaleXY.y, 0) + offset.
//
// Buildable with a curve and a middle tile, either alone or with a begin tile of the same
// sub-mesh count (an end tile then optional); a middle and end tile without a begin tile build
// nothing. With clipScaleY, the part of the last middle tile running past the curve's end is
// flattened to height 0. The mesh ("Mesh <object name>") is made once and rebuilt in place by
// PopulateMesh, which runs each time the component is enabled; flat normals and bounds are
// computed and the shape colours kept. A MeshFilter and a MeshRenderer are added when missing
// (an authored renderer keeps its material; a new one draws with the default lit material).
// Any MeshCollider on the object is removed: racers never collide with the road mesh.
//
// Authored fields: path, offset, scaleXY, clipScaleY, beginMesh, middleMesh, endMesh.
class PathMesh : public engine::Component {
public:
    engine::Ref<engine::PathCreator> path;
    glm::vec3 offset{0.0f};
    glm::vec2 scaleXY{1.0f, 1.0f};
    bool clipScaleY = false;
    engine::MeshShape beginMesh;
    engine::MeshShape middleMesh;
    engine::MeshShape endMesh;

    PathMesh();
    ~PathMesh() override;

    // Rebuilds the road mesh from the tiles and the curve.
    void PopulateMesh();
    // The generated mesh, null before the first successful build.
    engine::Mesh* InstanceMesh() const { return instanceMesh_.get(); }

    void OnEnable() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    struct Tile {
        std::unique_ptr<engine::Mesh> mesh;
        float minZ = 0.0f;
        float depth = 0.0f;
        explicit operator bool() const { return mesh != nullptr; }
    };

    static Tile BuildTile(const engine::MeshShape& shape);
    void AppendTile(const Tile& tile, float start, float maxLength, bool clampToMax,
                    bool flattenPast);
    void Show();

    std::unique_ptr<engine::Mesh> instanceMesh_;
    // Working lists, kept between builds.
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::vector<std::uint32_t>> triangles_;
    // The curve owner's local space to this object's local space, for the build in progress.
    glm::mat4 curveToLocal_{1.0f};
    const engine::BezierPath* curve_ = nullptr;
};

}  // namespace splice
