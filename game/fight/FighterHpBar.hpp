#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace splice {

// One side's health bar on the fighting screen. The main fill shows the health at once; the
// trailing (red) fill follows it smoothly, moving each frame by the fraction
// fillLerpSpeed x frame time of the remaining gap, shown as its fill amount or, with
// `useWidth`, as its width between minWidth and maxWidth. The label shows the health rounded
// to the nearest whole number, halves to the even one (2.5 -> "2", 3.5 -> "4").
class FighterHpBar : public engine::Component {
public:
    static constexpr float kScaleSeconds = 0.4f;
    static constexpr float kPunch = 0.1f;
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr int kPunchVibrato = 3;

    engine::Ref<engine::Image> redFillImage;
    engine::Ref<engine::Image> fillImage;
    float fillLerpSpeed = 5.0f;
    engine::Ref<engine::Text> hpText;
    bool useWidth = false;
    float minWidth = 0.0f;
    float maxWidth = 100.0f;
    float targetFillAmount = 0.0f;
    float currentFillAmount = 0.0f;

    void SetFillAmount(float amount, bool immediately);
    void SetHp(float hp);
    // Scales to 1 or 0 over 0.4 s.
    void SetActive(bool active);
    // Places the bar at the main camera's screen projection of `worldPosition`.
    void UpdatePosition(const glm::vec3& worldPosition);
    void Punch();

    void VisitFields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    void ShowTrailing();

    engine::Tween scaleTweener;
    engine::Tween activeTween_;
};

}  // namespace splice
