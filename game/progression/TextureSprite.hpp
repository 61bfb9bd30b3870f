#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Texture;
}

namespace splice {

// Gives the Image on its object a texture asset as its sprite, on awake (content cannot name
// an interface sprite directly):
//   {"type": "TextureSprite", "fields": {"texture": "OfferDisc"}}
class TextureSprite final : public engine::Component {
public:
    TextureSprite() { receivesTicks_ = false; }

    engine::Ref<engine::Texture> texture;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    // Applies `texture` to the Image now (after changing it at run time).
    void Apply();
};

}  // namespace splice
