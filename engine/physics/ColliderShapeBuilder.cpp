/*
 * Turns a collider's described shape and scale into the Bullet shape held by its entry. The old
 * shape and mesh buffers are dropped first, then a box, sphere, capsule or triangle mesh is built,
 * with unusable input logged and replaced or skipped rather than refused. Mesh data is copied into
 * the entry, because Bullet reads it in place for as long as the shape lives. Finally the
 * description, scale and mesh counts are recorded, so that a later comparison can tell whether a
 * rebuild is due.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsScene.hpp"

namespace engine {
namespace {

// Smallest extent a shape keeps, so degenerate sizes still make a valid (thin) shape.
constexpr float kMinExtent = 1e-4f;

std::string OwnerName(const PhysicsColliderEntry& entry) {
    const GameObject* object = entry.collider->gameObject();
    return fmt::format("{0} on '{1}'", entry.collider->TypeName(), object ? object->name() : "");
}

// A usable extent: finite and at least kMinExtent. Logs when the authored value is not.
float Extent(float value, const PhysicsColliderEntry& entry, const char* field) {
    // NaN, infinite and negative values are logged; a value from 0 up to kMinExtent passes here
    // and is raised silently below.
    if (!std::isfinite(value) || value < 0.0f) {
        Log::Warning("{0}: {1} {2} is not a usable size; using {3}", OwnerName(entry), field, value,
                     kMinExtent);
        return kMinExtent;
    }
    return std::max(value, kMinExtent);
}

std::unique_ptr<btCollisionShape> BuildMesh(PhysicsColliderEntry& entry, const ColliderShape& shape,
                                            const glm::vec3& scale) {
    static const std::vector<glm::vec3> kNoVertices;
    static const std::vector<int> kNoIndices;
    // Missing lists fall back to static empty vectors, so these references stay valid and the rest
    // needs no null checks.
    const auto& vertices = shape.vertices ? *shape.vertices : kNoVertices;
    const auto& indices = shape.indices ? *shape.indices : kNoIndices;
    if (indices.size() % 3 != 0) {
        Log::Warning(
            "{0}: {1} indices is not a whole number of triangles; the last {2} are "
            "ignored",
            OwnerName(entry), indices.size(), indices.size() % 3);
    }
    int skipped = 0;
    // Testing i + 2 keeps a trailing partial triangle out: with 7 indices the loop takes 0..2 and
    // 3..5 and leaves the last one.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        bool valid = true;
        for (size_t k = 0; k < 3; ++k) {
            const int index = indices[i + k];
            // The sign test comes first, since a negative index would turn into a huge size_t in
            // the cast.
            valid = valid && index >= 0 && static_cast<size_t>(index) < vertices.size();
        }
        if (!valid) {
            ++skipped;
            continue;
        }
        entry.meshIndices.insert(entry.meshIndices.end(), indices.begin() + i,
                                 indices.begin() + i + 3);
    }
    if (skipped > 0) {
        Log::Warning("{0}: {1} triangles name vertices outside 0..{2} and are ignored",
                     OwnerName(entry), skipped, static_cast<int>(vertices.size()) - 1);
    }
    // Vertices are copied without gaps, the bad ones included, so the indices kept above still
    // name the right ones. A vertex with any non-finite coordinate moves to the origin as a whole.
    for (const glm::vec3& vertex : vertices) {
        const glm::vec3 scaled = vertex * scale;
        const bool finite =
            std::isfinite(scaled.x) && std::isfinite(scaled.y) && std::isfinite(scaled.z);
        entry.meshVertices.push_back(finite ? scaled.x : 0.0f);
        entry.meshVertices.push_back(finite ? scaled.y : 0.0f);
        entry.meshVertices.push_back(finite ? scaled.z : 0.0f);
    }
    if (entry.meshIndices.empty()) {
        Log::Warning("{0}: the mesh has no usable triangle; the collider touches nothing",
                     OwnerName(entry));
        // An empty compound gives the entry a valid shape without contacts, so callers need not
        // handle a null one.
        return std::make_unique<btCompoundShape>();
    }
    // Bullet keeps these pointers instead of copying the data, so meshIndices and meshVertices
    // must not change while the shape exists.
    entry.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(entry.meshIndices.size() / 3), entry.meshIndices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(vertices.size()),
        entry.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    return std::make_unique<btBvhTriangleMeshShape>(entry.meshArray.get(), true);
}

}  // namespace

void BuildColliderShape(PhysicsColliderEntry& entry, const ColliderShape& shape,
                        const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    // The shape goes before the mesh array it points to, and the array before the buffers it
    // points to.
    entry.shape.reset();
    entry.meshArray.reset();
    entry.meshVertices.clear();
    entry.meshIndices.clear();
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Bullet takes half extents: size 2 at scale 3 gives 3 on that axis. The minimum
            // therefore applies to the half extent.
            const glm::vec3 half = 0.5f * shape.size * s;
            entry.shape = std::make_unique<btBoxShape>(btVector3(Extent(half.x, entry, "size.x"),
                                                                 Extent(half.y, entry, "size.y"),
                                                                 Extent(half.z, entry, "size.z")));
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2,
            // 3) becomes 1.5.
            const float largest = std::max({s.x, s.y, s.z});
            entry.shape =
                std::make_unique<btSphereShape>(Extent(shape.radius * largest, entry, "radius"));
            break;
        }
        case ColliderShape::Kind::Capsule: {
            int axis = shape.direction;
            if (axis < 0 || axis > 2) {
                Log::Warning("{0}: direction {1} is not 0 (x), 1 (y) or 2 (z); using 1",
                             OwnerName(entry), axis);
                axis = 1;
            }
            // The radius follows the larger scale of the two axes across the capsule; for axis 1
            // these are 2 and 0.
            const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float radius = Extent(shape.radius * radial, entry, "radius");
            const float height = Extent(shape.height * s[axis], entry, "height");
            // Height here includes both round caps, while Bullet wants only the part between their
            // centres. Height 2 with radius 0.5 gives 1; height 0.8 with the same radius gives 0,
            // which is a sphere.
            const float cylinder = std::max(0.0f, height - 2.0f * radius);
            if (axis == 0) {
                entry.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (axis == 1) {
                entry.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            } else {
                entry.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            }
            break;
        }
        case ColliderShape::Kind::Mesh:
            entry.shape = BuildMesh(entry, shape, scale);  // mirrored scales mirror the mesh
            break;
    }
    // The copy holds pointers to the mesh lists, not their contents, so the counts are stored
    // beside it to reveal a later change in size.
    entry.built = shape;
    entry.builtVertexCount = shape.vertices ? shape.vertices->size() : 0;
    entry.builtIndexCount = shape.indices ? shape.indices->size() : 0;
    entry.builtScale = scale;
    entry.hasShape = true;
}

}  // namespace engine
