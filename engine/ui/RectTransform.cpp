/*
 * Turns anchors, pivots and transforms into screen placement. ComputeLayout() climbs to the root
 * canvas, or to the bare screen, and ChildLayout() then composes one matrix per level on the way
 * back down. Nothing is cached here, so each query of a rectangle, corner or hit repeats that
 * climb. The setters work backwards from the parent's current rectangle and store only the
 * resulting offset, so a later change of the parent can move or resize the result.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {
namespace {

// Translation, then rotation about z, then scale, as columns of a 2D affine map.
glm::mat3 PivotMatrix(const Vec2& position, float radians, const Vec2& scale) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    glm::mat3 m(1.0f);
    // The columns are the images of the local axes: at 90 degrees with scale (2, 1), the x axis
    // becomes (0, 2) and the y axis (-1, 0).
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    m[2] = glm::vec3(position, 1.0f);
    return m;
}

}  // namespace

bool RectLayout::ToLocal(const Vec2& screen, Vec2& local) const {
    // The determinant carries the product of the scales of the whole chain, so a zero scale on one
    // axis of any level makes the map flat. `local` is left untouched in that case.
    const float det = glm::determinant(toScreen);
    if (std::abs(det) < 1e-12f) {
        return false;
    }
    local = Vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
    return true;
}

void RectTransform::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "anchorMin", anchorMin);
    Field(visitor, "anchorMax", anchorMax);
    Field(visitor, "pivot", pivot);
    Field(visitor, "anchoredPosition", anchoredPosition);
    Field(visitor, "sizeDelta", sizeDelta);
}

void RectTransform::Stretch() {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    anchoredPosition = Vec2(0.0f);
    sizeDelta = Vec2(0.0f);
}

RectTransform* RectTransform::parentRect() const {
    // Ancestors without a RectTransform are stepped over, so their own position, rotation and
    // scale play no part in the layout.
    for (Transform* node = transform()->parent(); node; node = node->parent()) {
        if (auto* rect = node->gameObject()->GetComponent<RectTransform>()) {
            return rect;
        }
    }
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk starts at this object and goes on past the first match, so the outermost canvas
    // wins over nested ones.
    for (Transform* node = transform(); node; node = node->parent()) {
        if (auto* canvas = node->gameObject()->GetComponent<Canvas>()) {
            found = canvas;
        }
    }
    return found;
}

RectLayout RectTransform::ChildLayout(const RectLayout& parent, const RectTransform& child) {
    const UiRect& p = parent.rect;
    // For a parent rectangle (-50, -50, 100, 100), anchors (0, 0) and (1, 1), sizeDelta (-20, -20)
    // and a centred pivot, the span is 100 x 100, the size 80 x 80, the reference point (0, 0) and
    // the resulting local rectangle (-40, -40, 80, 80).
    const Vec2 lo = p.min() + child.anchorMin * p.size();
    const Vec2 hi = p.min() + child.anchorMax * p.size();
    const Vec2 size = (hi - lo) + child.sizeDelta;
    const Vec2 reference = lo + (hi - lo) * child.pivot;

    const Transform& transform = *child.transform();
    const Vec2 position = reference + child.anchoredPosition + Vec2(transform.localPosition());
    // The angle about z is read from where the rotation sends the x axis; its z component is
    // dropped.
    const Vec3 xAxis = transform.localRotation() * Vec3(1.0f, 0.0f, 0.0f);
    const float radians = std::atan2(xAxis.y, xAxis.x);

    RectLayout layout;
    layout.toScreen =
        parent.toScreen * PivotMatrix(position, radians, Vec2(transform.localScale()));
    layout.rect = {-child.pivot.x * size.x, -child.pivot.y * size.y, size.x, size.y};
    return layout;
}

RectLayout RectTransform::ComputeLayout() const {
    // A root canvas has its own layout and ends the recursion, whatever its object is parented to.
    if (Canvas* own = GetComponent<Canvas>(); own && own->isRootCanvas()) {
        return own->RootLayout();
    }
    if (RectTransform* parent = parentRect()) {
        return ChildLayout(parent->ComputeLayout(), *this);
    }
    // Not on a canvas: placed on the whole screen at one pixel per unit.
    RectLayout screen;
    // parentRect() was null just above, so this yields the screen's rectangle and does not
    // recurse.
    screen.rect = ParentRect();
    return ChildLayout(screen, *this);
}

UiRect RectTransform::ParentRect() const {
    if (RectTransform* parent = parentRect()) {
        return parent->rect();
    }
    const Vec2 screen = Canvas::ScreenSizeOf(world());
    return {0.0f, 0.0f, screen.x, screen.y};
}

Vec2 RectTransform::AnchorReference(const UiRect& parent) const {
    // The parent's local space has its origin at the parent's pivot.
    const Vec2 lo = parent.min() + anchorMin * parent.size();
    const Vec2 hi = parent.min() + anchorMax * parent.size();
    return lo + (hi - lo) * pivot;
}

Vec2 RectTransform::localPosition() const {
    return AnchorReference(ParentRect()) + anchoredPosition + Vec2(transform()->localPosition());
}

void RectTransform::SetLocalPosition(const Vec2& position) {
    // Inverse of localPosition(): the Transform's own offset is taken off too, because
    // ChildLayout() adds it back.
    anchoredPosition =
        position - AnchorReference(ParentRect()) - Vec2(transform()->localPosition());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const Vec2 parentSize = ParentRect().size();
    // Solves ChildLayout()'s size formula for sizeDelta: with anchors 0 and 1 in a parent 300
    // wide, a size of 100 stores -200.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentSize[i];
}

void RectTransform::GetScreenCorners(Vec2 (&corners)[4]) const {
    const RectLayout layout = ComputeLayout();
    const UiRect& r = layout.rect;
    corners[0] = layout.ToScreen(r.min());
    corners[1] = layout.ToScreen({r.x, r.y + r.height});
    corners[2] = layout.ToScreen(r.max());
    corners[3] = layout.ToScreen({r.x + r.width, r.y});
}

UiRect RectTransform::ScreenRect() const {
    Vec2 corners[4];
    GetScreenCorners(corners);
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    // Under rotation any corner can be the extreme one, so all four are compared.
    for (const Vec2& corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return UiRect::FromMinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(const Vec2& screenPoint, Vec2& local) const {
    return ComputeLayout().ToLocal(screenPoint, local);
}

bool RectTransform::ContainsScreenPoint(const Vec2& screenPoint) const {
    const RectLayout layout = ComputeLayout();
    Vec2 local;
    // Testing in local space keeps the hit exact for a rotated rectangle, where ScreenRect() would
    // also take in the empty corners of its bounds.
    return layout.ToLocal(screenPoint, local) && layout.rect.Contains(local);
}

}  // namespace engine
