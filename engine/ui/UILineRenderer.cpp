/*
 * Builds a quad for each line and tests taps against the same lines. PopulateMesh and
 * HitsLocalPoint apply the same rejection rules to thickness and points, so a line skipped in
 * drawing cannot be hit either; change them together. Both ignore the rectangle they are given.
 */
#include "engine/ui/UILineRenderer.hpp"

#include <cmath>

#include "engine/assets/FieldVisitor.hpp"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

bool Finite(const Vec2& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

Vec2 Rotated(const Vec2& v, float cosine, float sine) {
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace

void UILineRenderer::Line::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "start", start);
    Field(visitor, "end", end);
}

void UILineRenderer::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    Field(visitor, "thickness", thickness);
    Field(visitor, "lines", lines);
}

void UILineRenderer::PopulateMesh(UiMesh& mesh, const UiRect& /*rect*/) const {
    // The negated comparison rejects NaN along with zero and negative values.
    if (!(thickness > 0.0f) || !std::isfinite(thickness)) {
        return;
    }
    const Vec4 tone = drawColor();
    const Vec2 half(thickness * 0.5f);
    for (const Line& line : lines) {
        if (!Finite(line.start) || !Finite(line.end)) {
            continue;
        }
        const Vec2 delta = line.end - line.start;
        // The offset (t/2, t/2) itself points along 45 degrees, so turning it by the line's angle
        // plus 45 sets it square to the line. From (0, 0) to (100, 0) with t = 10, low is (0,
        // -7.07) and high is (0, 7.07).
        const float degrees = std::atan2(delta.y, delta.x) / kDegreesToRadians + 45.0f;
        const float cosine = std::cos(degrees * kDegreesToRadians);
        const float sine = std::sin(degrees * kDegreesToRadians);
        const Vec2 low = Rotated(-half, cosine, sine);
        const Vec2 high = Rotated(half, cosine, sine);
        const std::uint32_t base = mesh.AddVertex(line.start + low, tone);
        mesh.AddVertex(line.start + high, tone);
        mesh.AddVertex(line.end + low, tone);
        mesh.AddVertex(line.end + high, tone);
        mesh.AddTriangle(base, base + 1, base + 3);
        mesh.AddTriangle(base + 3, base + 2, base);
    }
}

bool UILineRenderer::HitsLocalPoint(const Vec2& local, const UiRect& /*rect*/) const {
    if (!(thickness > 0.0f) || !std::isfinite(thickness)) {
        return false;
    }
    // Half the quad's width, t * sqrt(2) / 2: 7.07 for a thickness of 10.
    const float reach = thickness * 0.70710678f;
    for (const Line& line : lines) {
        if (!Finite(line.start) || !Finite(line.end)) {
            continue;
        }
        const Vec2 delta = line.end - line.start;
        const float length2 = glm::dot(delta, delta);
        // Clamping keeps the nearest point between the two ends. A line of zero length takes t =
        // 0, which avoids a division by zero and measures from its start.
        const float t = length2 > 0.0f
                            ? glm::clamp(glm::dot(local - line.start, delta) / length2, 0.0f, 1.0f)
                            : 0.0f;
        const Vec2 nearest = line.start + delta * t;
        if (glm::dot(local - nearest, local - nearest) <= reach * reach) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
