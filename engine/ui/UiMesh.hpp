#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/UiDrawList.hpp"

namespace engine {

// The geometry a graphic builds in its own rectangle's space (canvas units, origin at the
// pivot). The canvas maps it to the screen. Cleared before every build; keeps its capacity.
class UiMesh {
public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    std::uint32_t AddVertex(const Vec2& position, const Vec4& color, const Vec2& uv = Vec2(0)) {
        vertices_.push_back({position, uv, color});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Corners lower left, upper left, upper right, lower right.
    void AddQuad(const Vec2 (&corners)[4], const UiRect& uv, const Vec4& color) {
        const std::uint32_t base = AddVertex(corners[0], color, {uv.x, uv.y});
        AddVertex(corners[1], color, {uv.x, uv.y + uv.height});
        AddVertex(corners[2], color, {uv.x + uv.width, uv.y + uv.height});
        AddVertex(corners[3], color, {uv.x + uv.width, uv.y});
        AddTriangle(base, base + 1, base + 2);
        AddTriangle(base + 2, base + 3, base);
    }

    std::vector<UiVertex>& vertices() { return vertices_; }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    size_t vertexCount() const { return vertices_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
