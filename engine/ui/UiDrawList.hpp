#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Types.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

struct UiTexture;
class UiMaterial;

// One vertex of the interface: screen pixels (origin bottom left), texture coordinates and an
// rgba colour with straight (not premultiplied) alpha.
struct UiVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

enum class UiDrawKind : std::uint8_t {
    Colored,  // texture may be null (white); the texture's rgba times the colour
    Glyphs,   // alpha-only font atlas: the colour with the atlas value as alpha
};

// A run of triangles sharing texture, material, kind and clip rectangle.
struct UiDrawCommand {
    const UiTexture* texture = nullptr;
    const UiMaterial* material = nullptr;
    UiDrawKind kind = UiDrawKind::Colored;
    bool clipped = false;
    UiRect clip;  // screen pixels; only when `clipped`
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// What the interface draws in a frame: triangles in screen pixels, in painter's order, batched
// into commands. The renderer draws the commands in order with an orthographic projection of
// `screenSize`. Clearing keeps the buffers' capacity, so rebuilding every frame allocates
// nothing once the list has grown to its working size.
class UiDrawList {
public:
    void Clear(const Vec2& screenSize);

    // Later additions are clipped to `rect` (intersected with the clip already in force).
    void PushClip(const UiRect& rect);
    void PopClip();

    // A quad from four corners (lower left, upper left, upper right, lower right) with the
    // texture region `uv` mapped the same way.
    void AddQuad(const Vec2 (&corners)[4], const UiRect& uv, const Vec4& color,
                 const UiTexture* texture = nullptr, const UiMaterial* material = nullptr,
                 UiDrawKind kind = UiDrawKind::Colored);
    void AddRect(const UiRect& rect, const Vec4& color, const UiTexture* texture = nullptr,
                 const UiMaterial* material = nullptr);
    // Triangles whose indices count from the first of `vertices`.
    void AddMesh(std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices,
                 const UiTexture* texture, const UiMaterial* material, UiDrawKind kind);

    const Vec2& screenSize() const { return screenSize_; }
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

private:
    UiDrawCommand& CommandFor(const UiTexture* texture, const UiMaterial* material,
                              UiDrawKind kind);

    Vec2 screenSize_{0.0f};
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiDrawCommand> commands_;
    std::vector<UiRect> clipStack_;
};

}  // namespace engine
