/*
 * Bends authored tiles along a path curve into one mesh and shows it on the object. OnEnable
 * starts PopulateMesh, which builds the tiles, checks them and then calls AppendTile once per
 * placed tile. AppendTile adds to the shared working lists and reads curve_ and curveToLocal_, so
 * both must be set before it runs. When the lists are complete they are copied into instanceMesh_,
 * and Show hands that mesh to the object's filter.
 */
#include "game/runner/PathMesh.hpp"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace splice {
namespace {

constexpr engine::EndOfPathInstruction kStop = engine::EndOfPathInstruction::Stop;
// Tiles shallower than this would repeat without end.
constexpr float kMinTileDepth = 1e-3f;
// More tiles than any road needs; a guard against a tiny tile on a long curve.
constexpr int kMaxTiles = 10000;

}  // namespace

PathMesh::PathMesh() {
    receivesTicks_ = false;
}

PathMesh::~PathMesh() = default;

// A shape with an empty kind gives a tile that tests false, which is how an optional tile is left
// out. For bounds from z = -1 to z = 3, minZ is -1 and depth is 4.
PathMesh::Tile PathMesh::BuildTile(const engine::MeshShape& shape) {
    Tile tile;
    if (shape.kind.empty()) {
        return tile;
    }
    tile.mesh = shape.Build();
    if (tile.mesh) {
        tile.mesh->RecalculateBounds();
        tile.minZ = tile.mesh->bounds().min().z;
        tile.depth = tile.mesh->bounds().size().z;
    }
    return tile;
}

void PathMesh::AppendTile(const Tile& tile, float start, float maxLength, bool clampToMax,
                          bool flattenPast) {
    const engine::Mesh& mesh = *tile.mesh;
    // Tile indices count from 0, so they are shifted by the vertices already present: with 24 in
    // the list, index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (const glm::vec3& v : mesh.vertices()) {
        // With minZ = -1 and start = 4, a vertex at z = 1 lies at distance 6. Clamping comes
        // before the height test, so flattening takes effect only when clampToMax is off.
        float f = v.z - tile.minZ + start;
        if (clampToMax && f > maxLength) {
            f = maxLength;
        }
        const float h = flattenPast && f > maxLength ? 0.0f : v.y * scaleXY.y;
        const glm::quat r = curve_->GetRotationAtDistance(f, kStop);
        const glm::vec3 c = curve_->GetPointAtDistance(f, kStop);
        // The tile's z is already spent on the distance f, so the cross-section is placed with z =
        // 0. The offset is rotated too and therefore follows the curve's turns.
        const glm::vec3 placed = c + r * glm::vec3(v.x * scaleXY.x, h, 0.0f) + r * offset;
        vertices_.push_back(glm::vec3(curveToLocal_ * glm::vec4(placed, 1.0f)));
    }
    const auto& subMeshes = mesh.subMeshes();
    const auto& indices = mesh.indices();
    // Needed for an end tile with more sub-meshes than the middle tile, as PopulateMesh compares
    // only the begin tile's count.
    if (triangles_.size() < subMeshes.size()) {
        triangles_.resize(subMeshes.size());
    }
    for (size_t s = 0; s < subMeshes.size(); ++s) {
        const engine::SubMesh& sub = subMeshes[s];
        for (std::uint32_t i = 0; i < sub.indexCount; ++i) {
            triangles_[s].push_back(indices[sub.indexStart + i] + base);
        }
    }
    const size_t count = mesh.vertexCount();
    for (size_t i = 0; i < count; ++i) {
        // Missing texture coordinates and colours are filled in so that both lists stay as long as
        // vertices_.
        uvs_.push_back(i < mesh.uvs().size() ? mesh.uvs()[i] : glm::vec2(0.0f));
        colors_.push_back(i < mesh.colors().size() ? mesh.colors()[i] : glm::vec4(1.0f));
    }
}

// Each check that can refuse the build comes before the mesh is cleared, so a refused rebuild
// leaves the previous road as it was.
void PathMesh::PopulateMesh() {
    if (!path) {
        path = GetComponent<engine::PathCreator>();
    }
    const std::string& owner = gameObject()->name();
    if (!path) {
        engine::Log::Warning("PathMesh on '{0}': no path curve; the road is not built", owner);
        return;
    }
    if (!path->IsValid()) {
        engine::Log::Warning(
            "PathMesh on '{0}': the path curve is not usable; the road is not built", owner);
        return;
    }
    const Tile begin = BuildTile(beginMesh);
    const Tile middle = BuildTile(middleMesh);
    const Tile end = BuildTile(endMesh);
    if (!middle) {
        engine::Log::Warning("PathMesh on '{0}': no middle tile; the road is not built", owner);
        return;
    }
    if (!begin && end) {
        engine::Log::Warning(
            "PathMesh on '{0}': an end tile needs a begin tile too; the road is not built", owner);
        return;
    }
    if (begin && begin.mesh->subMeshes().size() != middle.mesh->subMeshes().size()) {
        engine::Log::Warning(
            "PathMesh on '{0}': the begin and middle tiles have different sub-mesh counts; the "
            "road is not built",
            owner);
        return;
    }
    // The loop below advances by the tile's depth, so a flat tile would hardly move it forward.
    // The end tile is placed once and needs no such check.
    if (middle.depth < kMinTileDepth || (begin && begin.depth < kMinTileDepth)) {
        engine::Log::Warning(
            "PathMesh on '{0}': a repeated tile has no depth along z; the road is not built",
            owner);
        return;
    }

    if (!instanceMesh_) {
        instanceMesh_ = std::make_unique<engine::Mesh>("Mesh " + owner);
    }
    instanceMesh_->Clear();
    vertices_.clear();
    uvs_.clear();
    colors_.clear();
    for (auto& list : triangles_) {
        list.clear();
    }
    // Drops lists left over from an earlier build with more sub-meshes; the clearing above emptied
    // the ones that stay.
    triangles_.resize(middle.mesh->subMeshes().size());

    curve_ = &path->Path();
    curveToLocal_ =
        path->gameObject() == gameObject()
            ? glm::mat4(1.0f)
            : transform()->worldToLocalMatrix() * path->transform()->localToWorldMatrix();

    // The room left for the begin and middle tiles. With a curve of 10, an end tile of 2, a begin
    // tile of 3 and a middle tile of 4, it is 8: tiles start at 0, 3 and 7, the last is clamped at
    // 8, and the end tile runs from 8 to 10. If the end tile is as long as the curve or longer,
    // the loop is skipped and the end tile starts at 0.
    const float maxLength = curve_->Length() - (end ? end.depth : 0.0f);
    const bool hasEnd = static_cast<bool>(end);
    float a = 0.0f;
    int tiles = 0;
    while (maxLength > 0.0f) {
        // The exact comparison is sound because a starts at 0 and grows by at least kMinTileDepth,
        // or reaches maxLength and ends the loop.
        const Tile& tile = a == 0.0f && begin ? begin : middle;
        AppendTile(tile, a, maxLength, /*clampToMax=*/hasEnd, /*flattenPast=*/clipScaleY);
        a = std::min(maxLength, a + tile.depth);
        if (a >= maxLength) {
            break;
        }
        if (++tiles >= kMaxTiles) {
            engine::Log::Warning("PathMesh on '{0}': stopped after {1} tiles", owner, kMaxTiles);
            break;
        }
    }
    if (end) {
        AppendTile(end, a, maxLength, /*clampToMax=*/false, /*flattenPast=*/false);
    }

    instanceMesh_->SetVertices(vertices_);
    instanceMesh_->SetUVs(uvs_);
    instanceMesh_->SetColors(colors_);
    for (const auto& list : triangles_) {
        instanceMesh_->AddSubMesh(list);
    }
    instanceMesh_->RecalculateNormals(/*flat=*/true);
    instanceMesh_->RecalculateBounds();
    // The curve is borrowed from the path component for this build only, so no pointer to it is
    // kept.
    curve_ = nullptr;
    Show();
}

void PathMesh::Show() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) {
        filter = gameObject()->AddComponent<engine::MeshFilter>();
    }
    if (filter->mesh() != instanceMesh_.get()) {
        filter->SetMesh(instanceMesh_.get());
    }
    if (!GetComponent<engine::MeshRenderer>()) {
        gameObject()->AddComponent<engine::MeshRenderer>();
    }
}

// The colliders are gathered into a list first, so destroying them does not disturb the search.
// This happens even if the road was not built.
void PathMesh::OnEnable() {
    PopulateMesh();
    std::vector<engine::MeshCollider*> colliders;
    gameObject()->GetComponents<engine::MeshCollider>(colliders);
    for (engine::MeshCollider* collider : colliders) {
        world()->Destroy(*collider);
    }
}

void PathMesh::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "path", path);
    engine::Field(v, "offset", offset);
    engine::Field(v, "scaleXY", scaleXY);
    engine::Field(v, "clipScaleY", clipScaleY);
    engine::Field(v, "beginMesh", beginMesh);
    engine::Field(v, "middleMesh", middleMesh);
    engine::Field(v, "endMesh", endMesh);
}

}  // namespace splice
