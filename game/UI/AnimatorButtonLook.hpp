#pragma once

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace splice {

// Gives a button its look from the parameters of the Animator on the same object, for looks
// the animator cannot drive itself (alphas, pop-in scales):
// - `visibleBool` (empty: always shown): true pops the button in to scale 1, false shrinks it
//   to 0 and turns its taps off;
// - `enabledBool` (empty: always enabled): false dims the object's canvas group to
//   `disabledAlpha`;
// - `clickTrigger` (empty: none): when set, the button dips to `pressScale` and springs back;
//   the trigger is consumed here.
// The parameters are read every frame by their hashes; changes start tweens, so the look
// follows the animator whoever set it.
class AnimatorButtonLook : public engine::Component {
public:
    std::string visibleBool;
    std::string enabledBool;
    std::string clickTrigger;
    float disabledAlpha = 0.45f;
    float pressScale = 0.88f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool ShownLook() const { return visible_; }
    bool EnabledLook() const { return enabled_; }

private:
    void ApplyVisible(bool visible, bool immediately);
    void ApplyEnabled(bool enabled, bool immediately);
    void PlayPress();
    bool Read(int id, bool fallback) const;

    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Tween scaleTween_;
    engine::Tween alphaTween_;
    int visibleId_ = 0;
    int enabledId_ = 0;
    int clickId_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
};

}  // namespace splice
