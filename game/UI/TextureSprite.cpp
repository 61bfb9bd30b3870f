#include "game/UI/TextureSprite.hpp"

#include <cstring>
#include <map>
#include <memory>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"

namespace splice {

engine::Sprite SpriteOf(engine::Texture* texture) {
    engine::Sprite sprite;
    if (!texture || !texture->EnsurePixels() || texture->width() <= 0 || texture->height() <= 0) {
        return sprite;
    }
    // Keyed by instance id (unique for the run), so a texture freed with its world is never
    // mistaken for a new one at the same address; an expired copy is made again.
    static std::map<int, std::weak_ptr<engine::UiTexture>> cache;
    std::weak_ptr<engine::UiTexture>& slot = cache[texture->GetInstanceID()];
    std::shared_ptr<engine::UiTexture> shared = slot.lock();
    if (!shared) {
        const int width = texture->width();
        const int height = texture->height();
        const std::vector<std::uint8_t>& source = texture->pixels();
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        // A texture that keeps no pixels (nothing draws) still gives the sprite its size.
        const bool sizeOnly = source.empty() && !engine::Texture::KeepPixels();
        if (source.size() < bytes && !sizeOnly) {
            return sprite;
        }
        shared = std::make_shared<engine::UiTexture>();
        shared->width = width;
        shared->height = height;
        shared->format = engine::UiTextureFormat::Rgba8;
        if (!sizeOnly) {
            shared->pixels.resize(bytes);
            std::memcpy(shared->pixels.data(), source.data(), bytes);
            texture->ReleasePixels();  // the interface keeps its own copy
        }
        slot = shared;
    }
    sprite.texture = std::move(shared);
    return sprite;
}

void TextureSprite::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "texture", texture);
}

void TextureSprite::Awake() {
    if (GetComponent<engine::Image>()) {
        Apply();
    }
}

void TextureSprite::OnEnable() {
    if (!applied_) {
        Apply();
    }
}

void TextureSprite::Apply() {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("TextureSprite on '{0}': no Image to show the texture",
                             gameObject()->name());
        return;
    }
    image->sprite = SpriteOf(texture.Get());
    applied_ = true;
}

}  // namespace splice
