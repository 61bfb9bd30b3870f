#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "game/fight/IFighterBehaviour.hpp"

namespace engine {
struct PointerEventData;
}

namespace splice {

class ComboMaker;
class Fighter;
class HitButton;
class TutorialsScreen;

// The player's side: every tap on the screen (taps on interface buttons excluded) is an attack
// while the fight runs, and a charged super-hit button starts that super hit.
//
// A tap attacks only when the fighter is neither attacking nor dead and the opponent is
// Waiting; each such tap also charges the super-hit buttons. Any tap restarts the idle timer:
// after 10 s without a tap the tap-to-hit hint shows, and the next tap hides it. A super hit
// needs the fighter free and the opponent alive; the button is emptied once the fighter is
// Waiting.
class PlayerFighterBehaviour : public engine::Component, public IFighterBehaviour {
public:
    static constexpr float kIdleHintSeconds = 10.0f;
    static constexpr float kAfterHitSeconds = 0.3f;

    engine::Ref<Fighter> fighter;
    engine::Ref<ComboMaker> comboMaker;
    bool isStart = false;
    engine::Ref<TutorialsScreen> tapToHitTutorial;
    float timer = 0.0f;

    void Initialize() override;
    void Launch() override;
    void Stop() override;
    void SuperHit(HitButton& hitButton) override;
    void SetSuperHitСhance(int /*value*/) override {}

    // One tap of the player on the screen.
    void OnTap();

    void VisitFields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine IdleTimer();
    engine::Routine HitRoutine();
    engine::Routine SuperHitRoutine(engine::Ref<HitButton> hitButton);
    void RefreshTutorial();
    bool TutorialShowing() const;

    engine::RoutineHandle idleTimer_;
    engine::Subscription tap_;
};

}  // namespace splice
