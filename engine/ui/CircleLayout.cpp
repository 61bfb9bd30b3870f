/*
 * Turns each child's index into an anchored position on a circle, and remembers the count and
 * radius used so that the late tick can tell when to do it again.
 */
#include "engine/ui/CircleLayout.hpp"

#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;
}

void CircleLayout::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "radius", radius);
}

void CircleLayout::LateUpdate() {
    // NaN differs from itself, so without the second test a NaN radius would cause a new placement
    // on every late tick.
    const bool sameRadius =
        placedRadius_ == radius || (std::isnan(placedRadius_) && std::isnan(radius));
    if (!placed_ || placedCount_ != transform()->childCount() || !sameRadius) {
        UpdateLayout();
    }
}

void CircleLayout::UpdateLayout() {
    const Transform& parent = *transform();
    const size_t count = parent.childCount();
    placed_ = true;
    placedCount_ = count;
    placedRadius_ = radius;
    // An infinite or NaN radius gathers the children at the centre instead of giving them
    // non-finite positions.
    const float reach = std::isfinite(radius) ? radius : 0.0f;
    for (size_t i = 0; i < count; ++i) {
        Transform* child = parent.GetChild(i);
        RectTransform* rect = child ? child->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        // In double so that the quarter turns land on exact axes (cos 90 deg is 0, not 4e-8).
        const double angle = (static_cast<double>(i) * 360.0 / static_cast<double>(count) + 90.0) *
                             kDegreesToRadians;
        // With four children, child 1 is at 90 + 90 = 180 degrees, so a radius of 100 puts it at
        // about (-100, 0).
        rect->anchoredPosition = {static_cast<float>(std::cos(angle)) * reach,
                                  static_cast<float>(std::sin(angle)) * reach};
    }
}

}  // namespace engine
