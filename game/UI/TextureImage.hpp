#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/UiTexture.hpp"

namespace splice {

// The interface picture of a content texture: the same pixels (both keep the bottom row
// first). One copy per texture for the run, made on first use; a texture
// that cannot be read gives a sprite without a texture (drawn plain in the image's colour).
engine::Sprite SpriteOf(engine::Texture* texture);

// Puts `texture` on the Image of this object when it awakes (content cannot name a sprite).
class TextureImage : public engine::Component {
public:
    engine::Ref<engine::Texture> texture;

    TextureImage() { receivesTicks_ = false; }
    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
};

}  // namespace splice
