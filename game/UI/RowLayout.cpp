/*
 * Places active children along one axis in two passes: the first adds up their sizes, the second
 * sets anchors, pivots and positions. Both passes pick children through PlacedChild, so they agree
 * on which ones count. It runs in every late tick and keeps nothing between runs.
 */
#include "game/UI/RowLayout.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace splice {
namespace {

// Null means the child takes no room: it is inactive or has no RectTransform.
engine::RectTransform* PlacedChild(const engine::Transform& parent, size_t index) {
    engine::Transform* child = parent.GetChild(index);
    if (!child || !child->gameObject()->activeSelf()) {
        return nullptr;
    }
    return child->gameObject()->GetComponent<engine::RectTransform>();
}

}  // namespace

void RowLayout::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "vertical", vertical);
    engine::Field(visitor, "spacing", spacing);
    engine::Field(visitor, "fitTarget", fitTarget);
    engine::Field(visitor, "fitPadding", fitPadding);
}

void RowLayout::LateUpdate() {
    Arrange();
}

void RowLayout::Arrange() {
    const engine::Transform& parent = *transform();
    const size_t count = parent.childCount();
    float total = 0.0f;
    int placed = 0;
    for (size_t i = 0; i < count; ++i) {
        if (engine::RectTransform* rect = PlacedChild(parent, i)) {
            total += vertical ? rect->sizeDelta.y : rect->sizeDelta.x;
            ++placed;
        }
    }
    if (placed == 0) {
        return;
    }
    // Gaps lie only between children: widths 100 and 50 with spacing 16 give 100 + 50 + 16 = 166.
    total += spacing * static_cast<float>(placed - 1);
    if (engine::RectTransform* fit = fitTarget.Get()) {
        (vertical ? fit->sizeDelta.y : fit->sizeDelta.x) = total + fitPadding;
    }
    // With that total the row starts at -83; the centres fall at -33 and 58, and the right edge at
    // 83.
    float cursor = vertical ? 0.0f : -total * 0.5f;
    for (size_t i = 0; i < count; ++i) {
        engine::RectTransform* rect = PlacedChild(parent, i);
        if (!rect) {
            continue;
        }
        if (vertical) {
            // Top-anchored column, centred across.
            rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
            rect->pivot = {0.5f, 1.0f};
            // Down is negative y: two rows 40 high with spacing 16 sit at 0 and -56.
            rect->anchoredPosition = {0.0f, -cursor};
            cursor += rect->sizeDelta.y + spacing;
        } else {
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {cursor + rect->sizeDelta.x * 0.5f, 0.0f};
            cursor += rect->sizeDelta.x + spacing;
        }
    }
}

}  // namespace splice
