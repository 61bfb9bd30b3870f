/*
 * Takes the screen from being shown to marking the current fork. The end of a show fires the
 * animator trigger and starts a short wait, after which the pulse begins and OnScreenShowed is
 * raised. Hiding cancels both the wait and the pulse, so a screen hidden early raises nothing.
 */
#include "game/progression/RunnerRoadmapScreen.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/progression/Roadmap.hpp"
#include "game/progression/RoadmapElement.hpp"

namespace splice {

void RunnerRoadmapScreen::VisitFields(engine::FieldVisitor& v) {
    TemplateScreen::VisitFields(v);
    engine::Field(v, "roadmap", roadmap);
    engine::Field(v, "animator", animator);
    engine::Field(v, "currentPositionColor", currentPositionColor);
    engine::Field(v, "pulsingCurrentPosCurve", pulsingCurrentPosCurve);
}

void RunnerRoadmapScreen::Awake() {
    if (!roadmap) {
        roadmap = GetComponentInChildren<splice::Roadmap>(true);
    }
    if (!animator) {
        animator = GetComponent<engine::Animator>();
    }
}

void RunnerRoadmapScreen::Show(bool immediately) {
    StopPulse();
    TemplateScreen::Show(immediately);
    if (immediately) {
        OnEndShow();
    }
}

void RunnerRoadmapScreen::Hide(bool immediately) {
    StopRoutine(showed_);
    StopPulse();
    TemplateScreen::Hide(immediately);
}

void RunnerRoadmapScreen::OnEndShow() {
    if (engine::Animator* player = animator.Get()) {
        player->SetTrigger(kShowTrigger);
    }
    // Restarting the wait makes a repeated end of show raise OnScreenShowed once, counted from the
    // latest call.
    StopRoutine(showed_);
    showed_ = StartRoutine(RaiseShowed());
}

engine::Routine RunnerRoadmapScreen::RaiseShowed() {
    co_await engine::Wait::Seconds{kShowedDelay};
    // The pulse starts first, so listeners of OnScreenShowed already find the fork marked.
    StartPulse();
    OnScreenShowed.Invoke();
}

void RunnerRoadmapScreen::StartPulse() {
    StopPulse();
    RoadmapElement* fork = roadmap ? roadmap->CurrentRoadmapElement() : nullptr;
    if (!fork) {
        return;
    }
    fork->FillBottomCircle(1.0f, true, currentPositionColor);
    engine::RectTransform* circle = fork->botCircle.Get();
    if (!circle) {
        return;
    }
    // The circle is remembered so that StopPulse resets the right one even if the current fork has
    // changed since.
    pulsing_ = circle->transform();
    pulse_ = engine::Tweens::Scale(*circle->transform(), kPulseScale, kPulseDuration);
    if (!pulsingCurrentPosCurve.Keys().empty()) {
        pulse_.SetEase(pulsingCurrentPosCurve);
    }
    pulse_.SetLoops(-1);
}

void RunnerRoadmapScreen::StopPulse() {
    // Killing the tween may leave the circle at an in-between scale, so it goes back to 1
    // afterwards; otherwise the next pulse would start from there.
    pulse_.Kill();
    if (engine::Transform* circle = pulsing_.Get()) {
        circle->SetLocalScale(engine::Vec3(1.0f));
    }
    pulsing_ = nullptr;
}

}  // namespace splice
