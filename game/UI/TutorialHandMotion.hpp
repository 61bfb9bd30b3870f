#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace splice {

// The looping animation of a hint's pointing hand, played while the hand is active. It moves
// `target` (the hand's picture, a child of the rectangle the hint's owner places) so that the
// owner's placement and the animation never fight:
// - Tap: presses in place (the picture shrinks to `pressScale` and springs back) once a period.
// - Slide: presses at `from`, slides to `to`, lifts and fades out, then starts again at `from`.
// - Alternate: a tap at `from`, then a tap at `to`.
// One looping tween drives it; it is killed when the hand goes inactive and restarts from the
// beginning of a period when the hand shows again.
class TutorialHandMotion : public engine::Component {
public:
    enum class Motion { Tap = 0, Slide = 1, Alternate = 2 };

    Motion motion = Motion::Tap;
    // The animated picture; this object's rectangle when not authored.
    engine::Ref<engine::RectTransform> target;
    // Anchored positions of the picture (Slide and Alternate).
    engine::Vec2 from{0.0f, 0.0f};
    engine::Vec2 to{0.0f, 0.0f};
    float period = 1.2f;
    float pressScale = 0.82f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    // The picture's pose at `phase` (0..1) of a period; public so the pose can be checked.
    void ApplyPhase(float phase);

private:
    engine::RectTransform* Target();

    engine::Tween loop_;
    engine::Ref<engine::Image> picture_;
};

}  // namespace splice
