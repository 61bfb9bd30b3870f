#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/UiRect.hpp"

namespace engine {

enum class UiTextureFormat : std::uint8_t {
    Rgba8,   // 4 bytes per pixel
    Alpha8,  // 1 byte per pixel: coverage (font atlases)
};

// Pixels for the interface, kept on the CPU; the renderer uploads them and re-uploads when
// `version` changes. Rows run bottom to top, like screen space.
struct UiTexture {
    // Unique for the run, so the renderer never mistakes a new texture for a freed one.
    std::uint64_t uid = NextUid();
    int width = 0;
    int height = 0;
    UiTextureFormat format = UiTextureFormat::Rgba8;
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 1;
    // A texture the renderer already owns (loaded elsewhere) instead of `pixels`; 0 = none.
    std::uintptr_t externalHandle = 0;

    static std::uint64_t NextUid() {
        static std::uint64_t next = 0;
        return ++next;
    }
};

// A region of a texture. A sprite without a texture draws plain white (tinted by the colour).
struct Sprite {
    std::shared_ptr<UiTexture> texture;
    UiRect rect;  // in texture pixels; empty means the whole texture

    // The sprite's region in texture coordinates (0..1).
    UiRect UvRect() const {
        if (!texture || texture->width <= 0 || texture->height <= 0 || rect.empty()) {
            return {0.0f, 0.0f, 1.0f, 1.0f};
        }
        const float w = static_cast<float>(texture->width);
        const float h = static_cast<float>(texture->height);
        return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
    }
};

}  // namespace engine
