/*
 * Builds and edits mesh data on the CPU: vertex attributes, one index list cut into sub-mesh
 * ranges, and blend shapes. Setters for vertex and index data raise version_, the mark by which a
 * change can be noticed; bind poses and blend shapes leave it alone. Positions come first, because
 * SetColor and AddBlendShape size or check their data against them, and RecalculateNormals needs
 * both positions and indices.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.hpp"

namespace engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

Mesh::~Mesh() {
    ReleaseGpu();
}

// The copy counts versions from 0 and starts with the dynamic flag off.
std::unique_ptr<Mesh> Mesh::Clone(std::string name) const {
    auto copy = std::make_unique<Mesh>(name.empty() ? this->name() : std::move(name));
    copy->positions_ = positions_;
    copy->normals_ = normals_;
    copy->uvs_ = uvs_;
    copy->colors_ = colors_;
    copy->indices_ = indices_;
    copy->subMeshes_ = subMeshes_;
    copy->boneWeights_ = boneWeights_;
    copy->bindPoses_ = bindPoses_;
    copy->blendShapes_ = blendShapes_;
    copy->bounds_ = bounds_;
    return copy;
}

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    subMeshes_.clear();
    boneWeights_.clear();
    bindPoses_.clear();
    blendShapes_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::SetVertices(std::vector<glm::vec3> positions) {
    positions_ = std::move(positions);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUVs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    ++version_;
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    colors_ = std::move(colors);
    ++version_;
}

// Sized by the current positions, so on a mesh without vertices the list stays empty.
void Mesh::SetColor(const glm::vec4& color) {
    colors_.assign(positions_.size(), color);
    ++version_;
}

// Even an empty list leaves one sub-mesh, with a count of 0.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    indices_ = std::move(indices);
    subMeshes_.assign(1, SubMesh{0, static_cast<std::uint32_t>(indices_.size())});
    ++version_;
}

// The start is taken before the indices are appended: with 6 already present, adding 3 records
// start 6, count 3. Indices are stored as given, so they refer to the whole vertex list.
void Mesh::AddSubMesh(const std::vector<std::uint32_t>& indices) {
    subMeshes_.push_back(SubMesh{static_cast<std::uint32_t>(indices_.size()),
                                 static_cast<std::uint32_t>(indices.size())});
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    ++version_;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    boneWeights_ = std::move(weights);
    ++version_;
}

void Mesh::SetBindPoses(std::vector<glm::mat4> bindPoses) {
    bindPoses_ = std::move(bindPoses);
}

int Mesh::AddBlendShape(std::string name, std::vector<glm::vec3> deltaPositions,
                        std::vector<glm::vec3> deltaNormals) {
    // Normal deltas may be left out, but position deltas must match the vertices already set.
    if (deltaPositions.size() != positions_.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != positions_.size())) {
        Log::Error("Mesh '{0}': blend shape '{1}' has {2} deltas for {3} vertices", this->name(),
                   name, deltaPositions.size(), positions_.size());
        return -1;
    }
    blendShapes_.push_back(
        BlendShape{std::move(name), std::move(deltaPositions), std::move(deltaNormals)});
    return static_cast<int>(blendShapes_.size()) - 1;
}

// With duplicate names the first shape added wins.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapes_.size(); ++i) {
        if (blendShapes_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    glm::vec3 low = positions_[0];
    glm::vec3 high = positions_[0];
    for (const glm::vec3& p : positions_) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    bounds_ = Bounds::FromMinMax(low, high);
}

namespace {

// Makes one element per index, repeating shared ones. An empty source stays empty, so an absent
// attribute remains absent.
template <typename T>
std::vector<T> Expand(const std::vector<T>& source, const std::vector<std::uint32_t>& indices) {
    std::vector<T> out;
    if (source.empty()) {
        return out;
    }
    out.reserve(indices.size());
    for (std::uint32_t index : indices) {
        out.push_back(source[index]);
    }
    return out;
}

// The length is twice the triangle's area: edges (1,0,0) and (0,1,0) give (0,0,1) for an area of
// 0.5.
glm::vec3 FaceNormalTimesArea(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    return glm::cross(b - a, c - a);
}

// Degenerate triangles have no direction; they get straight up instead of a division by zero.
glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

void Mesh::RecalculateNormals(bool flat) {
    // Leaves out an incomplete last triangle: 8 indices give 6.
    const size_t triangleIndexCount = indices_.size() - indices_.size() % 3;
    // Checked before anything is written, so a bad index leaves the mesh as it was.
    for (size_t i = 0; i < indices_.size(); ++i) {
        if (indices_[i] >= positions_.size()) {
            Log::Error("Mesh '{0}': index {1} is past the {2} vertices; normals not computed",
                       name(), indices_[i], positions_.size());
            return;
        }
    }
    if (flat) {
        // A copy of the old indices, since every attribute must be expanded by the same order
        // before indices_ is rewritten.
        std::vector<std::uint32_t> order(indices_.begin(), indices_.begin() + triangleIndexCount);
        positions_ = Expand(positions_, order);
        uvs_ = Expand(uvs_, order);
        colors_ = Expand(colors_, order);
        boneWeights_ = Expand(boneWeights_, order);
        for (BlendShape& shape : blendShapes_) {
            shape.deltaPositions = Expand(shape.deltaPositions, order);
            shape.deltaNormals = Expand(shape.deltaNormals, order);
        }
        normals_.resize(positions_.size());
        for (size_t i = 0; i + 2 < positions_.size(); i += 3) {
            const glm::vec3 n = SafeNormalize(
                FaceNormalTimesArea(positions_[i], positions_[i + 1], positions_[i + 2]));
            normals_[i] = normals_[i + 1] = normals_[i + 2] = n;
        }
        // Old corner i is now vertex i, so sub-mesh ranges over whole triangles still select the
        // same corners.
        for (size_t i = 0; i < order.size(); ++i) {
            indices_[i] = static_cast<std::uint32_t>(i);
        }
        indices_.resize(order.size());
    } else {
        // Weighted by the corner angle, so how a face is split into triangles does not
        // matter (a cube corner gets the exact diagonal).
        normals_.assign(positions_.size(), glm::vec3(0.0f));
        for (size_t i = 0; i < triangleIndexCount; i += 3) {
            // Normalized first, so that the corner angle alone sets the weight and not the
            // triangle's area.
            const glm::vec3 n = SafeNormalize(FaceNormalTimesArea(
                positions_[indices_[i]], positions_[indices_[i + 1]], positions_[indices_[i + 2]]));
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& corner = positions_[indices_[i + k]];
                // The modulo wraps around the triangle: for k = 2 the next corner is 0 and the
                // previous one is 1.
                const glm::vec3 toNext = positions_[indices_[i + (k + 1) % 3]] - corner;
                const glm::vec3 toPrevious = positions_[indices_[i + (k + 2) % 3]] - corner;
                const float lengths = glm::length(toNext) * glm::length(toPrevious);
                // A zero-length edge takes cosine 1, hence angle 0, and adds nothing. The clamp
                // below stops rounding just past 1 from making acos return NaN; a right angle has
                // cosine 0 and weighs about 1.571.
                const float cosine =
                    lengths > 1e-20f ? glm::dot(toNext, toPrevious) / lengths : 1.0f;
                normals_[indices_[i + k]] += n * std::acos(std::clamp(cosine, -1.0f, 1.0f));
            }
        }
        // Vertices that no triangle uses still hold a zero sum here and come out pointing up.
        for (glm::vec3& n : normals_) {
            n = SafeNormalize(n);
        }
    }
    ++version_;
}

}  // namespace engine
