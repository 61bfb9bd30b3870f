#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.hpp"
#include "engine/render/Bounds.hpp"

namespace engine {

// A range of the index list drawn with one material slot.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

// Up to four bones per vertex; weights sum to 1 (unused slots have weight 0).
struct BoneWeight {
    glm::ivec4 boneIndex{0};
    glm::vec4 weight{1.0f, 0.0f, 0.0f, 0.0f};
};

// Per-vertex offsets reached at weight 100.
struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaPositions;
    std::vector<glm::vec3> deltaNormals;  // empty or one per vertex
};

// A triangle mesh built at run time. Triangles are clockwise when seen from their front
// (the left-handed convention), so a face normal is normalize(cross(b - a, c - a)).
class Mesh final : public Object {
public:
    explicit Mesh(std::string name = "Mesh");
    ~Mesh() override;

    // A copy of every attribute (not the GPU buffers).
    std::unique_ptr<Mesh> Clone(std::string name = {}) const;
    void Clear();

    size_t vertexCount() const { return positions_.size(); }
    const std::vector<glm::vec3>& vertices() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
    const std::vector<BoneWeight>& boneWeights() const { return boneWeights_; }
    const std::vector<glm::mat4>& bindPoses() const { return bindPoses_; }
    const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
    const Bounds& bounds() const { return bounds_; }

    // Setting vertices recomputes the bounds. Attribute lists other than positions may be
    // empty (normals then read as zero, UVs as zero, colours as white).
    void SetVertices(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUVs(std::vector<glm::vec2> uvs);
    void SetColors(std::vector<glm::vec4> colors);
    // Replaces every index and makes one sub-mesh of them.
    void SetTriangles(std::vector<std::uint32_t> indices);
    // Appends a sub-mesh of these indices.
    void AddSubMesh(const std::vector<std::uint32_t>& indices);
    void SetBoneWeights(std::vector<BoneWeight> weights);
    void SetBindPoses(std::vector<glm::mat4> bindPoses);
    // The new shape's index, or -1 (with a logged error) when a delta list has the wrong size.
    int AddBlendShape(std::string name, std::vector<glm::vec3> deltaPositions,
                      std::vector<glm::vec3> deltaNormals = {});
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // -1 when absent.
    int GetBlendShapeIndex(std::string_view name) const;
    // Fills the whole colour list with one colour.
    void SetColor(const glm::vec4& color);

    void RecalculateBounds();
    // Smooth: angle-weighted vertex normals over shared vertices. Flat: every triangle gets
    // its own three vertices (all attributes copied) with the face normal, the low-poly look.
    void RecalculateNormals(bool flat = false);

    // In-place edits of positions/normals/colours: call MarkModified afterwards.
    std::vector<glm::vec3>& MutableVertices() { return positions_; }
    std::vector<glm::vec3>& MutableNormals() { return normals_; }
    std::vector<glm::vec4>& MutableColors() { return colors_; }
    void MarkModified() { ++version_; }
    // A mesh rewritten every frame (skinning, particles) keeps a streaming buffer.
    void MarkDynamic() { dynamic_ = true; }

    // GPU side (engine/render only): uploads when changed, then binds the vertex array.
    // False when there is nothing to draw.
    bool BindForDraw() const;
    std::uint64_t version() const { return version_; }

private:
    struct GpuState {
        unsigned vao = 0, vbo = 0, ibo = 0;
        unsigned generation = 0;
        std::uint64_t uploadedVersion = ~0ull;
        size_t vertexCapacity = 0, indexCapacity = 0;
    };
    void ReleaseGpu();

    std::vector<glm::vec3> positions_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<glm::mat4> bindPoses_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
    bool dynamic_ = false;
    mutable GpuState gpu_;
    mutable std::vector<float> staging_;
};

}  // namespace engine
