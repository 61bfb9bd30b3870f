#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Image;
class UiMaterial;
}  // namespace engine

namespace splice {

// Keeps an outline on an image while enabled: on enable and every frame it sets the image's
// material "_Outline" 1, "_OutlineColor" `color` and "_OutlineSize" `outlineSize` (in texels of
// the picture); on disable "_Outline" 0. The image is the one on this object when not authored.
class IngredientProgressImage : public engine::Component {
public:
    // The interface shader of ingredient pictures (content/shaders/ui_ingredient.glsl): a
    // colour-to-grey mask and an inner outline.
    static constexpr const char* kShader = "ui_ingredient";
    static constexpr const char* kOutline = "_Outline";
    static constexpr const char* kOutlineColor = "_OutlineColor";
    static constexpr const char* kOutlineSize = "_OutlineSize";

    engine::Ref<engine::Image> image;
    engine::Vec4 color{1.0f};
    float outlineSize = 1.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void SetOutline(bool on);

    // The image's own material, drawn with kShader.
    static engine::UiMaterial& MaterialOf(engine::Image& image);
};

}  // namespace splice
