/*
 * Drives the colours and scale of one road icon. Initialize sets the glyph and starts the growth
 * from zero; Complete and NoComplete repaint through Paint and pass their resting scale to Bounce.
 * These paths share one handle, scaleTween_, which is killed before it is replaced, so two tweens
 * never write the scale together. Colours switch at once; only the scale is animated.
 */
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "game/UI/LevelRoadElementsWidget.hpp"
#include "game/UI/TextureSprite.hpp"

namespace splice {
namespace {

constexpr float kGrowDuration = 0.3f;
constexpr float kBounceScale = 1.1f;
constexpr float kBounceDuration = 0.1f;
constexpr float kCompleteScale = 0.85f;
constexpr float kCompleteSettle = 0.2f;
constexpr float kNoCompleteSettle = 0.3f;

}  // namespace

void ElementOnRoadWidget::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "elementImage", elementImage);
    engine::Field(visitor, "elementBackImage", elementBackImage);
    engine::Field(visitor, "roadSegmentCompleteColor", roadSegmentCompleteColor);
    engine::Field(visitor, "roadSegmentNotCompleteColor", roadSegmentNotCompleteColor);
    engine::Field(visitor, "roadSegmentCompleteBackColor", roadSegmentCompleteBackColor);
    engine::Field(visitor, "roadSegmentNotCompleteBackColor", roadSegmentNotCompleteBackColor);
    engine::Field(visitor, "RoadSegmentType", RoadSegmentType);
}

void ElementOnRoadWidget::OnDestroy() {
    // The tween writes to this object's transform, so it must not outlive the component.
    scaleTween_.Kill();
}

void ElementOnRoadWidget::Paint(const engine::Vec4& glyph, const engine::Vec4& back) {
    if (engine::Image* image = elementImage.Get()) {
        image->color = glyph;
    }
    if (engine::Image* image = elementBackImage.Get()) {
        image->color = back;
    }
}

void ElementOnRoadWidget::Initialize(const RoadWidgetElement& widgetElement) {
    RoadSegmentType = widgetElement.segmentType;
    if (engine::Image* image = elementImage.Get()) {
        image->sprite = SpriteOf(widgetElement.widgetSprite.Get());
    }
    Paint(roadSegmentNotCompleteColor, roadSegmentNotCompleteBackColor);
    // Killed before the scale is zeroed: a bounce still running would write its own value over the
    // zero.
    scaleTween_.Kill();
    transform()->SetLocalScale(engine::Vec3(0.0f));
    scaleTween_ = engine::Tweens::Scale(*transform(), 1.0f, kGrowDuration);
}

void ElementOnRoadWidget::Bounce(float settleScale, float settleDuration) {
    scaleTween_.Kill();
    engine::Sequence bounce = engine::Tweens::Sequence();
    bounce.Append(engine::Tweens::Scale(*transform(), kBounceScale, kBounceDuration))
        .Append(engine::Tweens::Scale(*transform(), settleScale, settleDuration));
    // Holding the whole sequence lets a later Kill stop both steps. Complete takes 0.1 + 0.2 = 0.3
    // s in total, NoComplete 0.1 + 0.3 = 0.4 s.
    scaleTween_ = bounce;
}

void ElementOnRoadWidget::Complete() {
    Paint(roadSegmentCompleteColor, roadSegmentCompleteBackColor);
    Bounce(kCompleteScale, kCompleteSettle);
}

void ElementOnRoadWidget::NoComplete() {
    Paint(roadSegmentNotCompleteColor, roadSegmentNotCompleteBackColor);
    Bounce(1.0f, kNoCompleteSettle);
}

}  // namespace splice
