#pragma once

#include <glm/mat3x3.hpp>

#include "engine/core/Component.hpp"
#include "engine/math/Types.hpp"
#include "engine/ui/UiRect.hpp"

namespace engine {

class Canvas;

// Where a rectangle sits on the screen: the map from its local space (canvas units, origin at
// its pivot) to screen pixels, and its rectangle in local space.
struct RectLayout {
    glm::mat3 toScreen{1.0f};
    UiRect rect;

    Vec2 ToScreen(const Vec2& local) const { return Vec2(toScreen * glm::vec3(local, 1.0f)); }
    // False when the map cannot be inverted (a zero scale).
    bool ToLocal(const Vec2& screen, Vec2& local) const;
};

// The interface layout of a game object, next to its Transform. The rectangle is placed inside
// the parent's rectangle by anchors (fractions of the parent), a pivot (a fraction of itself),
// the pivot's offset from the anchor point and the size beyond the anchors' span. The
// Transform's local scale and its rotation about z apply around the pivot; its local position
// adds to the anchored position, so transform tweens move interface objects too. The order
// of siblings is the Transform hierarchy's.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { receivesTicks_ = false; }

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    void VisitFields(FieldVisitor& visitor) override;

    // Both anchors at once, e.g. (0, 0)-(1, 1) with sizeDelta 0 to fill the parent.
    void SetAnchors(const Vec2& min, const Vec2& max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch();

    // The rectangle in local space (canvas units, pivot at the origin).
    UiRect rect() const { return ComputeLayout().rect; }
    // The pivot relative to the parent's pivot, in the parent's units.
    Vec2 localPosition() const;
    void SetLocalPosition(const Vec2& position);
    // Makes the size along one axis `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    RectLayout ComputeLayout() const;
    // The layout of a child inside this layout (`parent` is this rectangle's layout).
    static RectLayout ChildLayout(const RectLayout& parent, const RectTransform& child);

    // Screen corners: lower left, upper left, upper right, lower right (before rotation).
    void GetScreenCorners(Vec2 (&corners)[4]) const;
    // The screen-aligned bounds of the corners.
    UiRect ScreenRect() const;
    bool ContainsScreenPoint(const Vec2& screenPoint) const;
    // The screen point in local space (pivot at the origin); false if it cannot be mapped.
    bool ScreenPointToLocal(const Vec2& screenPoint, Vec2& local) const;

    // The root canvas this rectangle is drawn on, or null.
    Canvas* canvas() const;
    // The nearest ancestor's RectTransform, or null.
    RectTransform* parentRect() const;

private:
    // The parent's rectangle in its local space (the screen when there is no parent).
    UiRect ParentRect() const;
    Vec2 AnchorReference(const UiRect& parent) const;
};

}  // namespace engine
