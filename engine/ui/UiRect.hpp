#pragma once

#include <algorithm>

#include "engine/math/Types.hpp"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner (screen space has its origin at the
// bottom left, y up).
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }
    // Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }

    static UiRect FromMinMax(const Vec2& lo, const Vec2& hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // The overlap of two rectangles (empty when they do not overlap).
    static UiRect Intersect(const UiRect& a, const UiRect& b) {
        const Vec2 lo = glm::max(a.min(), b.min());
        const Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
        return FromMinMax(lo, hi);
    }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
