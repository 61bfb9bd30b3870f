#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/math/Types.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {

class RectTransform;
class UiMaterial;
struct UiTexture;

// Base of everything the interface draws. A graphic builds its geometry in its rectangle's
// local space every frame it is drawn; the canvas maps it to the screen, multiplies the
// alpha of the canvas groups above it and clips it. A graphic with `raycastTarget` catches
// taps inside its rectangle. Without a RectTransform of its own it fills its parent's.
class Graphic : public Component {
public:
    Graphic() { receivesTicks_ = false; }

    Vec4 color{1.0f};
    bool raycastTarget = true;
    // Shared with other graphics unless MaterialInstance() made this one its own; null draws
    // with the default interface material.
    std::shared_ptr<UiMaterial> material;
    // Multiplies `color` when drawn; set by controls for their pressed and disabled looks.
    Vec4 tint{1.0f};

    void VisitFields(FieldVisitor& visitor) override;

    // The graphic's own copy of its material (made from the shared one on first use), so that
    // changing its properties changes this graphic only.
    UiMaterial& MaterialInstance();

    // This object's RectTransform, added if it has none yet.
    RectTransform& rectTransform();

    // The geometry inside `rect` (local space). The default is one quad in `color`.
    virtual void PopulateMesh(UiMesh& mesh, const UiRect& rect) const;
    virtual const UiTexture* mainTexture() const { return nullptr; }
    virtual UiDrawKind drawKind() const { return UiDrawKind::Colored; }
    // Whether a tap at `local` (this rectangle's local space) hits the graphic.
    virtual bool HitsLocalPoint(const Vec2& local, const UiRect& rect) const {
        return rect.Contains(local);
    }
    // Geometry is rebuilt every frame it is drawn, so this only exists for code written
    // against toolkits that cache it.
    void SetVerticesDirty() {}

    Vec4 drawColor() const { return color * tint; }

private:
    const UiMaterial* ownMaterial_ = nullptr;  // the copy MaterialInstance() made
};

}  // namespace engine
