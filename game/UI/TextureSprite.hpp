#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/UiTexture.hpp"

namespace engine {
class Texture;
}

namespace splice {

// The interface sprite of a content texture: the same pixels (both keep the bottom row first),
// copied the first time a texture is asked for and shared afterwards, so every image showing one
// picture draws from one upload. A null or unreadable texture gives a sprite without a texture,
// which draws plain in the image's colour.
engine::Sprite SpriteOf(engine::Texture* texture);

// Gives the Image on its object its picture from a Texture asset, so interface content can name
// its pictures (content cannot name a sprite directly):
//   {"type": "TextureSprite", "fields": {"texture": "OfferDisc"}}
// Applied on awake; where the object had no Image then, applied again when it is enabled.
class TextureSprite final : public engine::Component {
public:
    TextureSprite() { receivesTicks_ = false; }

    engine::Ref<engine::Texture> texture;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    // Puts `texture` on the Image now (after changing it at run time).
    void Apply();

private:
    bool applied_ = false;
};

}  // namespace splice
