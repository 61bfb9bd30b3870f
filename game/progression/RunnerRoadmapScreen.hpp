#pragma once

#include "engine/anim/Animator.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Types.hpp"
#include "engine/tween/Tween.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/progression/IRoadmapUser.hpp"

namespace splice {

class Roadmap;

// The small roadmap shown during the race while the player chooses a side at a split. It
// shows like the large one (fade, the "show" trigger when it has an animator, 0.5 s), then
// marks where the walk stands: the current fork's bottom circle fills at once in
// `currentPositionColor` and pulses, its scale tweened to 1.25 over 0.5 s with
// `pulsingCurrentPosCurve`, looping until the screen hides. Hiding kills the fade and the
// pulse. The screen is drawn over the race and is meant to let taps through (its content
// blocks no raycasts), since the player taps a half of the screen to choose.
class RunnerRoadmapScreen : public TemplateScreen, public IRoadmapUser {
public:
    static constexpr float kShowedDelay = 0.5f;
    static constexpr float kPulseScale = 1.25f;
    static constexpr float kPulseDuration = 0.5f;
    static constexpr int kShowTrigger = engine::Animator::StringToHash("show");

    engine::Event<> OnScreenShowed;

    engine::Ref<splice::Roadmap> roadmap;
    engine::Ref<engine::Animator> animator;
    engine::Vec4 currentPositionColor{1.0f, 0.82f, 0.25f, 1.0f};
    engine::AnimationCurve pulsingCurrentPosCurve;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;

    // IRoadmapUser
    splice::Roadmap* Roadmap() override { return roadmap.Get(); }

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
    void OnEndShow() override;

    bool IsPulsing() const { return pulse_.IsActive(); }

private:
    engine::Routine RaiseShowed();
    void StartPulse();
    void StopPulse();

    engine::RoutineHandle showed_;
    engine::Tween pulse_;
    engine::Ref<engine::Transform> pulsing_;
};

}  // namespace splice
