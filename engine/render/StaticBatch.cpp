/*
 * Bakes many small opaque meshes into a few larger ones so that they draw together. Start gathers
 * the renderers below this object, keeps those that pass Mergeable and IsStill, and groups them by
 * material and grid cell. Each group of two or more is sorted by depth, and Append copies its
 * geometry into shared lists in this object's local space. The lists become the mesh of a new
 * child object, and only then are the source renderers switched off. Merging happens once, so a
 * part added later is not picked up.
 */
#include "engine/render/StaticBatch.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace engine {

namespace {

// The casts accept derived classes too, so each kind of Collider passes. A component type not
// named here counts as able to move, which keeps its object out of the batch.
bool IsStillComponent(const Component& component) {
    return dynamic_cast<const Transform*>(&component) ||
           dynamic_cast<const MeshFilter*>(&component) ||
           dynamic_cast<const MeshRenderer*>(&component) ||
           dynamic_cast<const Collider*>(&component);
}

// Appends `source`, placed by `toBatch`, to the growing lists of one batch.
void Append(const Mesh& source, const glm::mat4& toBatch, std::vector<glm::vec3>& positions,
            std::vector<glm::vec3>& normals, std::vector<glm::vec2>& uvs,
            std::vector<glm::vec4>& colors, std::vector<std::uint32_t>& indices) {
    // Taken before the first push, because a source's indices count from its own first vertex.
    // With 24 vertices already in the batch, source index 5 becomes 29.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale:
    // stretching X by 2 halves a normal's x, where the plain matrix would double it.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toBatch)));
    const size_t count = source.vertexCount();
    for (size_t i = 0; i < count; ++i) {
        positions.push_back(glm::vec3(toBatch * glm::vec4(source.vertices()[i], 1.0f)));
        // A mesh may have fewer normals, UVs or colours than vertices. The gaps are filled with
        // defaults so that the four lists stay the same length and one index fits them all.
        const glm::vec3 normal =
            i < source.normals().size() ? normalMatrix * source.normals()[i] : glm::vec3(0.0f);
        // A zero normal is kept as it is, since normalizing it would divide by zero.
        normals.push_back(glm::length(normal) > 0.0f ? glm::normalize(normal) : normal);
        uvs.push_back(i < source.uvs().size() ? source.uvs()[i] : glm::vec2(0.0f));
        colors.push_back(i < source.colors().size() ? source.colors()[i] : glm::vec4(1.0f));
    }
    for (std::uint32_t index : source.indices()) {
        indices.push_back(base + index);
    }
}

}  // namespace

// Start relies on this check: it later dereferences the mesh filter, mesh and material of each
// accepted renderer without testing them again. A property block rules a part out because one
// merged draw has no place for values that differ per object.
bool StaticBatch::Mergeable(const MeshRenderer& renderer) {
    if (!renderer.enabled() || !renderer.gameObject()->activeInHierarchy() ||
        renderer.materialCount() != 1 || renderer.HasPropertyBlock()) {
        return false;
    }
    const Material* material = renderer.sharedMaterial();
    const auto* filter = renderer.GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->mesh() : nullptr;
    // Transparent surfaces depend on their blending order, which a fixed index list cannot adapt
    // to the view. Bones and blend shapes change vertices after Start, when the baked copy no
    // longer follows them.
    return material && !material->isTransparent() && mesh && mesh->vertexCount() > 0 &&
           mesh->subMeshes().size() <= 1 && mesh->boneWeights().empty() &&
           mesh->blendShapes().empty();
}

// Walks from the object up to this one, which is left out: the merged mesh hangs below it and may
// move along with it. For a chair inside a room below this object, the chair and then the room are
// tested. One component of another type anywhere on that path fails the part.
bool StaticBatch::IsStill(const GameObject& object) const {
    for (const GameObject* at = &object; at && at != gameObject();) {
        for (const auto& component : at->components()) {
            if (!IsStillComponent(*component)) {
                return false;
            }
        }
        const Transform* parent = at->transform().parent();
        at = parent ? parent->gameObject() : nullptr;
    }
    return true;
}

// Only the setting is visited; the merged renderers and batches are results that Start builds.
void StaticBatch::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "cellSize", cellSize);
}

void StaticBatch::Start() {
    std::vector<MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<MeshRenderer>(renderers);
    // Multiplied with a part's own matrix, this takes its vertices from mesh space through world
    // space to this object's space.
    const glm::mat4 toLocal = transform()->worldToLocalMatrix();
    // One batch per material and cell: materials in the order they are first met, cells in
    // order of their coordinates (an ordered map, so the result never depends on addresses).
    const float cell = std::isfinite(cellSize) && cellSize > 0.0f ? cellSize : 0.0f;
    // With a cell size of 24, a centre at x = -5, z = 50 falls in cell (-1, 2). Height plays no
    // part. Only renderers that passed Mergeable may be given here, because the mesh is used
    // unchecked.
    const auto cellOf = [&](const MeshRenderer& renderer) {
        if (cell == 0.0f) {
            return std::pair<long, long>(0, 0);
        }
        const Mesh& mesh = *renderer.GetComponent<MeshFilter>()->mesh();
        const glm::vec3 centre = glm::vec3(toLocal * renderer.transform()->localToWorldMatrix() *
                                           glm::vec4(mesh.bounds().center, 1.0f));
        const auto index = [cell](float v) {
            // Floor, unlike a plain cast, keeps -5 and 5 in different cells, so the cells around
            // zero are no wider than the rest. The clamp comes before the cast because converting
            // a float that does not fit a long is undefined; a value that is not finite goes to
            // cell 0.
            const float at = std::floor(v / cell);
            return std::isfinite(at) ? static_cast<long>(std::clamp(at, -1e6f, 1e6f)) : 0L;
        };
        return std::pair<long, long>(index(centre.x), index(centre.z));
    };
    std::vector<Material*> materials;
    std::map<std::tuple<size_t, long, long>, std::vector<MeshRenderer*>> cells;
    for (MeshRenderer* renderer : renderers) {
        // This object's own renderer needs its own test: IsStill stops at once for this object and
        // would accept it without looking at its components.
        if (renderer->gameObject() == gameObject() || !Mergeable(*renderer) ||
            !IsStill(*renderer->gameObject())) {
            continue;
        }
        Material* material = renderer->sharedMaterial();
        // The position in this list, not the pointer, goes into the map key, which gives the order
        // of first meeting.
        auto it = std::find(materials.begin(), materials.end(), material);
        if (it == materials.end()) {
            materials.push_back(material);
            it = materials.end() - 1;
        }
        const auto [x, z] = cellOf(*renderer);
        cells[{static_cast<size_t>(it - materials.begin()), x, z}].push_back(renderer);
    }
    std::vector<Material*> groupMaterials;
    std::vector<std::vector<MeshRenderer*>> groups;
    for (auto& [key, members] : cells) {
        groupMaterials.push_back(materials[std::get<0>(key)]);
        groups.push_back(std::move(members));
    }
    // Parts go in the renderer's own opaque order from where the main camera stands now (by
    // depth band of their far side, then near to far), so the merged mesh keeps the early
    // depth rejection separate draws would get: a wall or floor behind the props comes last.
    const Camera* camera = Camera::main(*world());
    // Without a main camera the distances are taken from the world origin, so the order is still
    // well defined.
    const glm::vec3 eye = camera ? camera->transform()->position() : glm::vec3(0.0f);
    struct Placed {
        std::uint64_t band;
        float distance;
        MeshRenderer* renderer;
    };
    std::vector<Placed> order;
    for (size_t g = 0; g < groups.size(); ++g) {
        // A lone part is not copied, and its own renderer stays on.
        if (groups[g].size() < 2) {
            continue;  // nothing to save
        }
        order.clear();
        for (MeshRenderer* renderer : groups[g]) {
            const Mesh& mesh = *renderer->GetComponent<MeshFilter>()->mesh();
            const Bounds world =
                mesh.bounds().Transformed(renderer->transform()->localToWorldMatrix());
            const float distance = glm::distance(world.center, eye);
            order.push_back({DepthBand(distance, world), distance, renderer});
        }
        // Parts with (band, distance) of (2, 9), (1, 12) and (1, 4) come out as (1, 4), (1, 12),
        // (2, 9). The stable sort leaves equal parts in the order they were collected, so the
        // result is repeatable.
        std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) {
            return a.band != b.band ? a.band < b.band : a.distance < b.distance;
        });
        // The sorted order is written back because the append loop below follows it, and the order
        // of the indices is the order in which the triangles are drawn.
        for (size_t i = 0; i < order.size(); ++i) {
            groups[g][i] = order[i].renderer;
        }
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<glm::vec2> uvs;
        std::vector<glm::vec4> colors;
        std::vector<std::uint32_t> indices;
        // Exactly the room needed: the lists become the batch's mesh, kept for the level.
        size_t vertexTotal = 0;
        size_t indexTotal = 0;
        for (const MeshRenderer* renderer : groups[g]) {
            const Mesh& source = *renderer->GetComponent<MeshFilter>()->mesh();
            vertexTotal += source.vertexCount();
            indexTotal += source.indices().size();
        }
        positions.reserve(vertexTotal);
        normals.reserve(vertexTotal);
        uvs.reserve(vertexTotal);
        colors.reserve(vertexTotal);
        indices.reserve(indexTotal);
        for (MeshRenderer* renderer : groups[g]) {
            Append(*renderer->GetComponent<MeshFilter>()->mesh(),
                   toLocal * renderer->transform()->localToWorldMatrix(), positions, normals, uvs,
                   colors, indices);
        }
        auto mesh = std::make_unique<Mesh>("[Static Batch] " + groupMaterials[g]->name());
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetColors(std::move(colors));
        mesh->SetTriangles(std::move(indices));
        GameObject& batch = world()->CreateGameObject("[Static Batch]", transform());
        batch.AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
        batch.AddComponent<MeshRenderer>()->SetSharedMaterial(groupMaterials[g]);
        batch.SetLayer(gameObject()->layer());
        batches_.emplace_back(&batch);
        // The sources are switched off after their geometry has been copied and the replacement
        // exists. Each renderer sits in exactly one group, so it is counted once in merged_.
        for (MeshRenderer* renderer : groups[g]) {
            renderer->SetEnabled(false);
            merged_.emplace_back(renderer);
        }
    }
}

}  // namespace engine
