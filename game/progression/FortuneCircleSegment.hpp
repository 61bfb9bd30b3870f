#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Image;
class RectTransform;
class Texture;
}  // namespace engine

namespace splice {

class EdgeOutline2D;

// One slice of the fortune wheel: a radially filled image, the item's icon and outline, and
// the slice's edge outline. The slice's own frame has 0 degrees straight up and angles growing
// clockwise; its rectangle is turned by the start angle about z.
//
// Outline: the centre, then `_segments` + 1 arc points at k x angle / `_segments` degrees
// (sin, cos) x radius, then the centre again; a full circle (360 degrees) has the arc points
// only. The icon sits halfway out along the middle outline point, plus `iconOffset`.
class FortuneCircleSegment : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> iconOutline;
    engine::Ref<engine::Image> image;
    engine::Ref<EdgeOutline2D> collider;
    engine::Ref<engine::RectTransform> rectTransform;
    float radiusMultiplayer = 1.0f;
    int _segments = 0;
    float _startAngle = 0.0f;    // degrees
    float _segmentAngle = 0.0f;  // degrees
    engine::Vec2 iconOffset{0.0f};
    float _radius = 0.0f;
    engine::Vec4 Color{1.0f};

    void VisitFields(engine::FieldVisitor& visitor) override;

    void Initialize(const engine::Vec4& color, engine::Texture* sprite,
                    engine::Texture* spriteOutline, int segments, float radius, float startAngle,
                    float segmentAngle);
    void UpdateSegment(int segments, float startAngle, float segmentAngle);
    void UpdateSegment();

    static bool IsFullCircle(float segmentAngle);

private:
    void TakeParts();

    float baseRadius_ = 0.0f;
};

}  // namespace splice
