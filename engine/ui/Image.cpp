#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.hpp"

namespace engine {
namespace {

// The texture coordinate of a local point, mapping `rect` onto `uv`.
Vec2 UvAt(const Vec2& point, const UiRect& rect, const UiRect& uv) {
    const Vec2 t = (point - rect.min()) / glm::max(rect.size(), Vec2(1e-6f));
    return uv.min() + t * uv.size();
}

void AddRectQuad(UiMesh& mesh, const UiRect& part, const UiRect& rect, const UiRect& uv,
                 const Vec4& color) {
    const Vec2 corners[4] = {
        part.min(), {part.x, part.y + part.height}, part.max(), {part.x + part.width, part.y}};
    const Vec2 lo = UvAt(part.min(), rect, uv);
    const Vec2 hi = UvAt(part.max(), rect, uv);
    mesh.AddQuad(corners, UiRect::FromMinMax(lo, hi), color);
}

// The point of the square [-1, 1]^2 boundary in the direction `degrees`.
Vec2 SquareBoundary(float degrees) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    const Vec2 direction(std::cos(radians), std::sin(radians));
    const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
    return direction / reach;
}

}  // namespace

void Image::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    Field(visitor, "type", type);
    Field(visitor, "fillMethod", fillMethod);
    Field(visitor, "fillAmount", fillAmount);
    Field(visitor, "fillOrigin", fillOrigin);
    Field(visitor, "fillClockwise", fillClockwise);
}

void Image::PopulateMesh(UiMesh& mesh, const UiRect& rect) const {
    const UiRect uv = sprite.UvRect();
    if (type == Type::Simple) {
        AddRectQuad(mesh, rect, rect, uv, drawColor());
        return;
    }
    const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    if (amount <= 0.0f) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        AddFilledRadial(mesh, rect, uv, amount);
    } else {
        AddFilledBar(mesh, rect, uv, amount);
    }
}

void Image::AddFilledBar(UiMesh& mesh, const UiRect& rect, const UiRect& uv, float amount) const {
    UiRect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * amount;
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            part.x = rect.x + rect.width - part.width;
        }
    } else {
        part.height = rect.height * amount;
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
            part.y = rect.y + rect.height - part.height;
        }
    }
    AddRectQuad(mesh, part, rect, uv, drawColor());
}

// A fan from the centre: the sweep starts at the middle of the origin's edge and runs
// `amount` x 360 degrees, measured as if the rectangle were a square, so the corners sit at
// eighths of the sweep.
void Image::AddFilledRadial(UiMesh& mesh, const UiRect& rect, const UiRect& uv,
                            float amount) const {
    static constexpr float kOriginDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginDegrees[std::clamp(fillOrigin, 0, 3)];
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    const Vec2 center = rect.center();
    const Vec2 half = rect.size() * 0.5f;
    const Vec4 color = drawColor();

    auto add = [&](float degrees) {
        const Vec2 point = center + SquareBoundary(degrees) * half;
        return mesh.AddVertex(point, color, UvAt(point, rect, uv));
    };
    const std::uint32_t hub = mesh.AddVertex(center, color, UvAt(center, rect, uv));
    std::uint32_t previous = add(start);
    // Every origin is an edge middle, so the corners ahead lie 45, 135, 225, 315 degrees on.
    for (float ahead = 45.0f; ahead < sweep - 1e-4f; ahead += 90.0f) {
        const std::uint32_t corner = add(start + direction * ahead);
        mesh.AddTriangle(hub, previous, corner);
        previous = corner;
    }
    const std::uint32_t last = add(start + direction * sweep);
    mesh.AddTriangle(hub, previous, last);
}

}  // namespace engine
