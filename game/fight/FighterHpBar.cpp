/*
 * Shows one fighter's health as a fill, a trailing fill and a number. SetFillAmount stores the
 * target, Update moves the current value towards it every frame, and ShowTrailing draws the
 * result. The label, the scale tweens and the screen position are independent of that path.
 */
#include "game/fight/FighterHpBar.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/dummy/Eye.hpp"

namespace splice {

void FighterHpBar::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "redFillImage", redFillImage);
    engine::Field(v, "fillImage", fillImage);
    engine::Field(v, "fillLerpSpeed", fillLerpSpeed);
    engine::Field(v, "hpText", hpText);
    engine::Field(v, "useWidth", useWidth);
    engine::Field(v, "minWidth", minWidth);
    engine::Field(v, "maxWidth", maxWidth);
    engine::Field(v, "targetFillAmount", targetFillAmount);
    engine::Field(v, "currentFillAmount", currentFillAmount);
}

void FighterHpBar::SetFillAmount(float amount, bool immediately) {
    // A NaN let in here would never leave, because Update builds each current value on the one
    // before.
    if (!std::isfinite(amount)) {
        amount = 0.0f;
    }
    targetFillAmount = amount;
    if (fillImage) {
        fillImage->fillAmount = amount;
    }
    if (immediately) {
        currentFillAmount = amount;
        ShowTrailing();
    }
}

void FighterHpBar::SetHp(float hp) {
    if (!hpText) {
        return;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double rounded = std::isfinite(hp) ? std::nearbyint(static_cast<double>(hp)) : 0.0;
    hpText->text = fmt::format("{}", static_cast<long long>(rounded));
}

void FighterHpBar::SetActive(bool active) {
    // The earlier tween is dropped so that two of them do not pull the scale towards different
    // ends.
    activeTween_.Kill();
    activeTween_ = engine::Tweens::Scale(*transform(), active ? 1.0f : 0.0f, kScaleSeconds);
}

void FighterHpBar::UpdatePosition(const glm::vec3& worldPosition) {
    Eye* eye = Eye::Instance();
    engine::Camera* camera = eye ? eye->MainCamera() : nullptr;
    auto* rect = GetComponent<engine::RectTransform>();
    if (!camera || !rect) {
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(worldPosition);
    engine::RectTransform* area = rect->parentRect();
    glm::vec2 local{screen.x, screen.y};
    // Without a parent rect the screen coordinates are used as they are. If the conversion fails,
    // the bar keeps its last position.
    if (area && !area->ScreenPointToLocal(local, local)) {
        return;
    }
    rect->SetLocalPosition(local);
}

void FighterHpBar::Punch() {
    // A punch still running is brought to its end first, so the next one does not start from a
    // half-swung scale.
    if (scaleTweener.IsActive()) {
        scaleTweener.Complete();
    }
    scaleTweener = engine::Tweens::PunchScale(*transform(), glm::vec3(kPunch), kPunchSeconds,
                                              kPunchVibrato, 1.0f);
}

void FighterHpBar::Update() {
    const float dt = world()->time().deltaTime();
    // At speed 5 and a 0.02 s frame, t is 0.1, so a drop from 1.0 to 0.5 first shows 0.95. A 0.3 s
    // frame would give 1.5; the clamp makes it land on the target instead of passing it.
    const float t = std::clamp(fillLerpSpeed * dt, 0.0f, 1.0f);
    currentFillAmount += (targetFillAmount - currentFillAmount) * t;
    ShowTrailing();
}

void FighterHpBar::ShowTrailing() {
    if (!redFillImage) {
        return;
    }
    if (!useWidth) {
        redFillImage->fillAmount = currentFillAmount;
        return;
    }
    if (auto* rect = redFillImage->GetComponent<engine::RectTransform>()) {
        // With widths from 20 to 120, a current value of 0.25 gives 20 + 100 x 0.25 = 45.
        const float width = minWidth + (maxWidth - minWidth) * currentFillAmount;
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    }
}

}  // namespace splice
