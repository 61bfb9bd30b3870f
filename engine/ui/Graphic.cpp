/*
 * Gives drawable components their default behaviour: a private material copy and a RectTransform,
 * both created on first request, and a plain quad in the drawing colour.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMaterial.hpp"

namespace engine {

void Graphic::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "color", color);
    Field(visitor, "raycastTarget", raycastTarget);
}

UiMaterial& Graphic::MaterialInstance() {
    // The address test lets a material assigned after the copy was made be copied in turn, while
    // repeated calls keep returning the same instance.
    if (!material || material.get() != ownMaterial_) {
        material =
            material ? std::make_shared<UiMaterial>(*material) : std::make_shared<UiMaterial>();
        ownMaterial_ = material.get();
    }
    return *material;
}

RectTransform& Graphic::rectTransform() {
    if (auto* own = GetComponent<RectTransform>()) {
        return *own;
    }
    return *gameObject()->AddComponent<RectTransform>();
}

void Graphic::PopulateMesh(UiMesh& mesh, const UiRect& rect) const {
    const Vec2 corners[4] = {
        rect.min(), {rect.x, rect.y + rect.height}, rect.max(), {rect.x + rect.width, rect.y}};
    mesh.AddQuad(corners, {0.0f, 0.0f, 1.0f, 1.0f}, drawColor());
}

}  // namespace engine
