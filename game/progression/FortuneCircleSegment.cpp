/*
 * Shapes one slice of a wheel: a radially filled image, an edge polyline that matches it, and two
 * icons at its middle. Initialize stores the colour and base radius, sets the sprites and passes
 * the angles to the UpdateSegment overload that records them; that one calls the overload without
 * parameters, which does the layout. The latter can be repeated after a field such as iconOffset
 * changes, but Initialize has to come first because it sets the base radius.
 */
#include "game/progression/FortuneCircleSegment.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/TextureSprite.hpp"
#include "game/progression/EdgeOutline2D.hpp"

namespace splice {
namespace {
constexpr float kDegrees = 3.14159265358979f / 180.0f;
}

void FortuneCircleSegment::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "icon", icon);
    engine::Field(visitor, "iconOutline", iconOutline);
    engine::Field(visitor, "image", image);
    engine::Field(visitor, "collider", collider);
    engine::Field(visitor, "rectTransform", rectTransform);
    engine::Field(visitor, "radiusMultiplayer", radiusMultiplayer);
    engine::Field(visitor, "iconOffset", iconOffset);
}

bool FortuneCircleSegment::IsFullCircle(float segmentAngle) {
    // The tolerance absorbs rounding in a computed angle: 359.995 still counts as a full circle.
    return std::abs(segmentAngle - 360.0f) < 0.01f;
}

// Fills only empty references, so repeated calls are harmless. The outline and rectangle are
// created when absent because UpdateSegment dereferences both untested; the image may stay
// missing.
void FortuneCircleSegment::TakeParts() {
    if (!image) {
        image = GetComponent<engine::Image>();
    }
    if (!collider) {
        collider = GetComponent<EdgeOutline2D>();
        if (!collider) {
            collider = gameObject()->AddComponent<EdgeOutline2D>();
        }
    }
    if (!rectTransform) {
        rectTransform = GetComponent<engine::RectTransform>();
        if (!rectTransform) {
            rectTransform = gameObject()->AddComponent<engine::RectTransform>();
        }
    }
}

void FortuneCircleSegment::Initialize(const engine::Vec4& color, engine::Texture* sprite,
                                      engine::Texture* spriteOutline, int segments, float radius,
                                      float startAngle, float segmentAngle) {
    baseRadius_ = radius;
    Color = color;
    TakeParts();
    if (engine::Image* picture = icon.Get()) {
        picture->sprite = SpriteOf(sprite);
    }
    if (engine::Image* outline = iconOutline.Get()) {
        outline->sprite = SpriteOf(spriteOutline);
    }
    UpdateSegment(segments, startAngle, segmentAngle);
}

void FortuneCircleSegment::UpdateSegment(int segments, float startAngle, float segmentAngle) {
    if (segments < 1) {
        // More items than outline points: every slice still gets its two arc ends.
        engine::Log::Warning("FortuneCircleSegment: {0} outline points asked for; using 1",
                             segments);
        segments = 1;
    }
    _segments = segments;
    _startAngle = startAngle;
    _segmentAngle = segmentAngle;
    UpdateSegment();
}

void FortuneCircleSegment::UpdateSegment() {
    TakeParts();
    // Derived from the base radius each time, so repeated updates do not compound the multiplier.
    _radius = radiusMultiplayer * baseRadius_;
    const int segments = std::max(_segments, 1);
    if (engine::Image* slice = image.Get()) {
        slice->color = Color;
        slice->type = engine::Image::Type::Filled;
        slice->fillMethod = engine::Image::FillMethod::Radial360;
        slice->fillOrigin = static_cast<int>(engine::Image::Origin360::Top);
        slice->fillClockwise = true;
        // A 90 degree slice fills 0.25 of the image.
        slice->fillAmount = std::clamp(_segmentAngle / 360.0f, 0.0f, 1.0f);
    }
    engine::RectTransform& rect = *rectTransform;
    rect.sizeDelta = {2.0f * _radius, 2.0f * _radius};
    // The start angle lives in the rotation alone. The fill, outline and icons are laid out in the
    // rotated frame, where the slice begins straight up, so none of them adds it again.
    transform()->SetLocalEulerAngles({0.0f, 0.0f, _startAngle});

    const bool full = IsFullCircle(_segmentAngle);
    std::vector<engine::Vec2>& points = collider->points;
    points.clear();
    // The arc takes segments + 1 points, and a partial slice adds the centre at both ends, hence +
    // 3.
    points.reserve(static_cast<size_t>(segments) + 3);
    // A full circle has no straight sides, so its outline skips the centre.
    if (!full) {
        points.emplace_back(0.0f, 0.0f);
    }
    for (int k = 0; k <= segments; ++k) {
        const float theta = static_cast<float>(k) * _segmentAngle / static_cast<float>(segments);
        // Sine gives x and cosine y because theta runs clockwise from the top, like the image
        // fill: a 90 degree slice of radius 100 goes from (0, 100) to (100, 0).
        points.emplace_back(std::sin(theta * kDegrees) * _radius,
                            std::cos(theta * kDegrees) * _radius);
    }
    if (!full) {
        points.emplace_back(0.0f, 0.0f);
    }

    // An even segment count puts the arc's midpoint at the middle index: a partial slice with 4
    // segments has 7 points, and index 3 is k = 2. Halving it places the icons at half the radius,
    // before iconOffset is added.
    const engine::Vec2 middle = points[points.size() / 2] * 0.5f + iconOffset;
    for (engine::Image* picture : {icon.Get(), iconOutline.Get()}) {
        if (!picture) {
            continue;
        }
        picture->rectTransform().anchoredPosition = middle;
        // Upright along the slice's middle, so every icon reads from the rim inwards.
        picture->transform()->SetLocalEulerAngles({0.0f, 0.0f, -0.5f * _segmentAngle});
    }
}

}  // namespace splice
