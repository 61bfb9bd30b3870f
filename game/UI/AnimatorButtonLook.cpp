/*
 * Turns Animator parameters into scale and alpha tweens on a button. Awake() caches the components
 * and parameter hashes, OnEnable() snaps to the current state, and Update() compares the
 * parameters with the last applied state and starts a tween on a change. Pops and presses share
 * one scale tween, while dimming has its own and can run alongside.
 */
#include "game/UI/AnimatorButtonLook.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace splice {
namespace {

constexpr float kPopIn = 0.25f;
constexpr float kPopOut = 0.15f;
constexpr float kDim = 0.2f;
constexpr float kPressDown = 0.07f;
constexpr float kPressUp = 0.18f;

}  // namespace

void AnimatorButtonLook::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "visibleBool", visibleBool);
    engine::Field(visitor, "enabledBool", enabledBool);
    engine::Field(visitor, "clickTrigger", clickTrigger);
    engine::Field(visitor, "disabledAlpha", disabledAlpha);
    engine::Field(visitor, "pressScale", pressScale);
}

void AnimatorButtonLook::Awake() {
    animator_ = GetComponent<engine::Animator>();
    group_ = GetComponent<engine::CanvasGroup>();
    // Added when missing, because the Apply methods use the group without a null check.
    if (!group_) {
        group_ = gameObject()->AddComponent<engine::CanvasGroup>();
    }
    // Id 0 marks a parameter that is not in use; Read() then gives its fallback.
    visibleId_ = visibleBool.empty() ? 0 : engine::Animator::StringToHash(visibleBool);
    enabledId_ = enabledBool.empty() ? 0 : engine::Animator::StringToHash(enabledBool);
    clickId_ = clickTrigger.empty() ? 0 : engine::Animator::StringToHash(clickTrigger);
}

void AnimatorButtonLook::OnEnable() {
    // Come back showing what the parameters say now, without replaying a pop.
    ApplyVisible(Read(visibleId_, true), true);
    ApplyEnabled(Read(enabledId_, true), true);
}

// The fallback also stands in for a missing Animator: such a button is shown, enabled and never
// pressed.
bool AnimatorButtonLook::Read(int id, bool fallback) const {
    const engine::Animator* animator = animator_.Get();
    return id == 0 || !animator ? fallback : animator->GetBool(id);
}

void AnimatorButtonLook::Update() {
    const bool visible = Read(visibleId_, true);
    if (visible != visible_) {
        ApplyVisible(visible, false);
    }
    const bool enabled = Read(enabledId_, true);
    if (enabled != enabled_) {
        ApplyEnabled(enabled, false);
    }
    // With a false fallback, true can only come from a live Animator, so the next line may use it.
    // The trigger is consumed even while the button is hidden.
    if (clickId_ != 0 && Read(clickId_, false)) {
        animator_->ResetTrigger(clickId_);
        PlayPress();
    }
}

void AnimatorButtonLook::ApplyVisible(bool visible, bool immediately) {
    visible_ = visible;
    // Stops a running pop or press first, so two tweens never write the scale together.
    scaleTween_.Kill();
    engine::CanvasGroup& group = *group_;
    // Input switches at once, not at the end of the tween, so a shrinking button no longer takes
    // taps.
    group.interactable = visible;
    group.blocksRaycasts = visible;
    engine::Transform& own = *transform();
    if (immediately) {
        own.SetLocalScale(engine::Vec3(visible ? 1.0f : 0.0f));
        return;
    }
    scaleTween_ = engine::Tweens::Scale(own, visible ? 1.0f : 0.0f, visible ? kPopIn : kPopOut)
                      .SetEase(visible ? engine::Ease::OutBack : engine::Ease::InBack);
}

void AnimatorButtonLook::ApplyEnabled(bool enabled, bool immediately) {
    enabled_ = enabled;
    alphaTween_.Kill();
    // Changes alpha only; whether taps are accepted is set in ApplyVisible().
    const float alpha = enabled ? 1.0f : disabledAlpha;
    if (immediately) {
        group_->alpha = alpha;
        return;
    }
    // The lambdas hold their own reference instead of `this` and test it on each use, as the tween
    // may outlast the group.
    engine::Ref<engine::CanvasGroup> group = group_;
    alphaTween_ = engine::Tweens::Fade([group] { return group ? group->alpha : 0.0f; },
                                       [group](float value) {
                                           if (group) {
                                               group->alpha = value;
                                           }
                                       },
                                       alpha, kDim);
}

void AnimatorButtonLook::PlayPress() {
    // The press ends at scale 1, which would bring a hidden button back into view.
    if (!visible_) {
        return;
    }
    scaleTween_.Kill();
    engine::Sequence press = engine::Tweens::Sequence();
    press.Append(engine::Tweens::Scale(*transform(), pressScale, kPressDown))
        .Append(engine::Tweens::Scale(*transform(), 1.0f, kPressUp).SetEase(engine::Ease::OutBack));
    // Kept as the scale tween so that the next pop or press can stop it.
    scaleTween_ = press;
}

}  // namespace splice
