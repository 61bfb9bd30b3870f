/*
 * Writes outline settings to an image's material, with each write going through MaterialOf so that
 * the right shader is in place first.
 */
#include "game/progression/IngredientProgressImage.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiMaterial.hpp"

namespace splice {

void IngredientProgressImage::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "image", image);
    engine::Field(visitor, "color", color);
    engine::Field(visitor, "outlineSize", outlineSize);
}

// The shader is set only when it differs, so the calls made each frame do not set it again.
engine::UiMaterial& IngredientProgressImage::MaterialOf(engine::Image& target) {
    engine::UiMaterial& material = target.MaterialInstance();
    if (material.shader() != kShader) {
        material.SetShader(kShader);
    }
    return material;
}

void IngredientProgressImage::OnEnable() {
    if (!image) {
        image = GetComponent<engine::Image>();
    }
    SetOutline(true);
}

// Writing again lets a change to `color` or `outlineSize` show while enabled.
void IngredientProgressImage::Update() {
    SetOutline(true);
}

void IngredientProgressImage::OnDisable() {
    SetOutline(false);
}

// Does nothing without an image.
void IngredientProgressImage::SetOutline(bool on) {
    engine::Image* target = image.Get();
    if (!target) {
        return;
    }
    engine::UiMaterial& material = MaterialOf(*target);
    material.SetFloat(kOutline, on ? 1.0f : 0.0f);
    material.SetColor(kOutlineColor, color);
    material.SetFloat(kOutlineSize, outlineSize);
}

}  // namespace splice
