#include "game/progression/UiSprites.hpp"

#include <cstring>
#include <map>
#include <memory>

#include "engine/render/Texture.hpp"

namespace splice::UiSprites {

engine::Sprite FromTexture(engine::Texture* texture) {
    engine::Sprite sprite;
    if (!texture || !texture->EnsurePixels() || texture->width() <= 0 || texture->height() <= 0) {
        return sprite;
    }
    // Keyed by instance id (unique for the run), so a texture freed with its world is never
    // mistaken for a new one at the same address.
    static std::map<int, std::weak_ptr<engine::UiTexture>> cache;
    std::weak_ptr<engine::UiTexture>& slot = cache[texture->GetInstanceID()];
    std::shared_ptr<engine::UiTexture> shared = slot.lock();
    if (!shared) {
        shared = std::make_shared<engine::UiTexture>();
        const int width = texture->width();
        const int height = texture->height();
        const std::vector<std::uint8_t>& source = texture->pixels();
        const size_t row = static_cast<size_t>(width) * 4;
        if (source.size() < row * static_cast<size_t>(height)) {
            return sprite;
        }
        shared->width = width;
        shared->height = height;
        shared->pixels.resize(row * static_cast<size_t>(height));
        // Both keep the bottom row first.
        std::memcpy(shared->pixels.data(), source.data(), shared->pixels.size());
        slot = shared;
    }
    sprite.texture = std::move(shared);
    return sprite;
}

}  // namespace splice::UiSprites
