#include "game/UI/TextureImage.hpp"

#include <map>
#include <memory>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/ui/Image.hpp"

namespace splice {

engine::Sprite SpriteOf(engine::Texture* texture) {
    engine::Sprite sprite;
    if (!texture || !texture->EnsurePixels() || texture->width() <= 0 || texture->height() <= 0) {
        return sprite;
    }
    // Keyed by instance id, never reused in a run, so a freed texture's copy is never handed
    // to a new texture at the same address.
    static std::map<int, std::shared_ptr<engine::UiTexture>> copies;
    std::shared_ptr<engine::UiTexture>& copy = copies[texture->GetInstanceID()];
    if (!copy) {
        const int width = texture->width();
        const int height = texture->height();
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        const std::vector<std::uint8_t>& source = texture->pixels();
        if (source.size() < bytes) {
            return sprite;
        }
        copy = std::make_shared<engine::UiTexture>();
        copy->width = width;
        copy->height = height;
        copy->pixels = source;  // both keep the bottom row first
    }
    sprite.texture = copy;
    return sprite;
}

void TextureImage::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "texture", texture);
}

void TextureImage::Awake() {
    if (engine::Image* image = GetComponent<engine::Image>()) {
        image->sprite = SpriteOf(texture.Get());
    }
}

}  // namespace splice
