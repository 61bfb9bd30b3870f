/*
 * Looks up the Image on the same object and gives it a sprite built from the texture asset.
 */
#include "game/progression/TextureSprite.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Image.hpp"
#include "game/progression/UiSprites.hpp"

namespace splice {

void TextureSprite::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "texture", texture);
}

void TextureSprite::Awake() {
    Apply();
}

void TextureSprite::Apply() {
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("TextureSprite on '{0}': no Image to show the texture",
                             gameObject()->name());
        return;
    }
    // With no texture set, FromTexture returns a sprite without one, so the Image then draws as a
    // plain tinted rectangle.
    image->sprite = UiSprites::FromTexture(texture.Get());
}

}  // namespace splice
