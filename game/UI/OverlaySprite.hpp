#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Texture;
struct UiTexture;
}  // namespace engine

namespace splice {

// Gives the Image on its object a picture from a Texture asset, so interface content can name
// its pictures: {"type": "OverlaySprite", "fields": {"texture": "OverlayHand"}}. The picture's
// pixels are shared by every image that shows the same texture. A texture that cannot be read
// leaves the image plain (its colour), with the texture's own error in the log.
class OverlaySprite : public engine::Component {
public:
    OverlaySprite() { receivesTicks_ = false; }

    engine::Ref<engine::Texture> texture;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;

    // The interface copy of `source`'s pixels (made once per texture), or null.
    static std::shared_ptr<engine::UiTexture> UiTextureOf(engine::Texture& source);

private:
    void Apply();
    bool applied_ = false;
};

}  // namespace splice
