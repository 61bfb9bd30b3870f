/*
 * Puts the pixels of a texture asset on the Image of the same object. Awake and OnEnable both lead
 * to Apply, which does its work once. UiTextureOf hands out one shared copy per source through a
 * static map of weak pointers, so the images own the copies and the map keeps none alive.
 */
#include "game/UI/OverlaySprite.hpp"

#include <map>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiTexture.hpp"

namespace splice {

void OverlaySprite::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "texture", texture);
}

std::shared_ptr<engine::UiTexture> OverlaySprite::UiTextureOf(engine::Texture& source) {
    // Keyed by the asset's instance id, unique for the run; an expired copy is made again.
    static std::map<int, std::weak_ptr<engine::UiTexture>> copies;
    std::weak_ptr<engine::UiTexture>& slot = copies[source.GetInstanceID()];
    if (std::shared_ptr<engine::UiTexture> shared = slot.lock()) {
        return shared;
    }
    // Leaves before the slot is filled, so a later call for the same source tries the read again.
    if (!source.EnsurePixels() || source.width() <= 0 || source.height() <= 0) {
        return nullptr;
    }
    auto copy = std::make_shared<engine::UiTexture>();
    copy->width = source.width();
    copy->height = source.height();
    copy->format = engine::UiTextureFormat::Rgba8;
    copy->pixels = source.pixels();  // both bottom row first
    slot = copy;
    return copy;
}

void OverlaySprite::Awake() {
    Apply();
}

void OverlaySprite::OnEnable() {
    Apply();
}

void OverlaySprite::Apply() {
    if (applied_) {
        return;
    }
    engine::Image* image = GetComponent<engine::Image>();
    engine::Texture* source = texture.Get();
    // applied_ stays false here, so the next OnEnable tries again.
    if (!image || !source) {
        return;
    }
    image->sprite.texture = UiTextureOf(*source);
    image->sprite.rect = {};
    applied_ = true;
}

}  // namespace splice
