/*
 * Turns a phase that loops from 0 to 1 into a pose of the hand's picture: anchored position, scale
 * and alpha. Enabling looks up the Image, sets the pose of phase 0 and starts an endless linear
 * tween. Each tween step passes its value to ApplyPhase, which holds the timing of the three
 * motions; disabling kills the tween.
 */
#include "game/UI/TutorialHandMotion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace splice {
namespace {

constexpr float kPi = 3.14159265358979f;

// 0 at the ends of [start, end], 1 in its middle: one press and release.
float Press(float phase, float start, float end) {
    // An empty range also leaves here, so the division below never has a zero divisor.
    if (phase <= start || phase >= end) {
        return 0.0f;
    }
    const float t = (phase - start) / (end - start);
    return std::sin(t * kPi);
}

// Eases in and out with no slope at either end. The clamp lets callers pass a raw ratio: it gives
// 0 before their step begins and 1 after it ends.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void TutorialHandMotion::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "motion", motion);
    engine::Field(visitor, "target", target);
    engine::Field(visitor, "from", from);
    engine::Field(visitor, "to", to);
    engine::Field(visitor, "period", period);
    engine::Field(visitor, "pressScale", pressScale);
}

engine::RectTransform* TutorialHandMotion::Target() {
    if (!target) {
        target = GetComponent<engine::RectTransform>();
    }
    return target.Get();
}

void TutorialHandMotion::OnEnable() {
    engine::RectTransform* rect = Target();
    if (!rect) {
        return;
    }
    picture_ = rect->gameObject()->GetComponent<engine::Image>();
    // Set before the tween manager is looked up, so the hand takes its starting pose even when
    // there is none.
    ApplyPhase(0.0f);
    engine::TweenManager* tweens = engine::TweenManager::Of(*world());
    if (!tweens) {
        return;
    }
    loop_.Kill();
    auto phase = std::make_shared<float>(0.0f);
    engine::Ref<TutorialHandMotion> self(this);
    // The duration has a floor of 0.05 s, so a zero or negative `period` still gives a loop of
    // some length.
    loop_ = tweens->To<float>([phase] { return *phase; },
                              [phase, self](const float& value) {
                                  *phase = value;
                                  if (TutorialHandMotion* motion = self.Get()) {
                                      motion->ApplyPhase(value);
                                  }
                              },
                              1.0f, std::max(0.05f, period));
    loop_.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
    loop_.SetTarget(*gameObject());
}

void TutorialHandMotion::OnDisable() {
    loop_.Kill();
}

void TutorialHandMotion::ApplyPhase(float phase) {
    engine::RectTransform* rect = Target();
    if (!rect) {
        return;
    }
    float press = 0.0f;
    float alpha = 1.0f;
    engine::Vec2 position = rect->anchoredPosition;
    switch (motion) {
        case Motion::Tap:
            press = Press(phase, 0.15f, 0.55f);
            break;
        case Motion::Slide:
            // Doubling and capping the sine makes the press full from phase 0.05 (sine 0.5) to
            // 0.25, so the hold that takes over at 0.15 causes no jump.
            press = std::min(1.0f, Press(phase, 0.0f, 0.3f) * 2.0f);
            if (phase >= 0.15f) {
                press = 1.0f;
            }
            if (phase >= 0.75f) {
                press = 1.0f - Smooth((phase - 0.75f) / 0.1f);
            }
            // Travel runs from phase 0.15 to 0.75, so 0.45 is halfway. The lift follows until 0.85
            // and the fade runs from 0.8 to 0.95.
            position = from + (to - from) * Smooth((phase - 0.15f) / 0.6f);
            alpha = 1.0f - Smooth((phase - 0.8f) / 0.15f);
            break;
        case Motion::Alternate:
            position = phase < 0.5f ? from : to;
            press = Press(phase < 0.5f ? phase : phase - 0.5f, 0.1f, 0.35f);
            break;
    }
    rect->anchoredPosition = position;
    // With `pressScale` 0.82, a press of 0.5 gives a scale of 0.91.
    const float scale = 1.0f + (pressScale - 1.0f) * press;
    rect->transform()->SetLocalScale(engine::Vec3(scale, scale, 1.0f));
    if (engine::Image* image = picture_.Get()) {
        image->color.w = alpha;
    }
}

}  // namespace splice
