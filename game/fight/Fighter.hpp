#pragma once

#include <cstdint>

#include "engine/anim/Animator.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/FighterStats.hpp"

namespace engine {
class AnimatorController;
class Template;
}  // namespace engine

namespace splice {

class Dummy;
class FighterHpBar;

// One dummy in the fight: its health, its approach to the opponent, its fighting animations
// through a small state machine, and the hits it deals and takes. Its behaviour component
// (player or bot) decides when it attacks.
//
// States: it starts in WalkToOpponent, reaches Waiting within `attackRange`, is DoingCombo
// while attacking and TakingDamage while hit, and ends Dead or Dancing. Only an attacker's hit
// routine puts both fighters back to Waiting. Damage is dealt when the hit animation reports
// its impact frame (OnHitAnimation) or, failing that, after the hit's `duration`. A fighter
// dies when its health falls below 1 (0.5 left is dead). While a super hit runs
// (`isFatality`) ordinary hits are ignored and the hit reactions do not play.
class Fighter : public engine::Component {
public:
    enum class FighterState : std::int32_t {
        WalkToOpponent = 0,
        Waiting = 1,
        TakingDamage = 2,
        Dead = 3,
        DoingCombo = 4,
        Stuned = 5,
        Dancing = 6,
    };

    static constexpr int idIsWalk = engine::Animator::StringToHash("IsWalk");
    static constexpr int idIsStuned = engine::Animator::StringToHash("IsStuned");
    static constexpr int idTakeDamage = engine::Animator::StringToHash("TakeDamage");
    static constexpr int idDeath1 = engine::Animator::StringToHash("Death1");
    static constexpr int idWin1 = engine::Animator::StringToHash("Win1");
    static constexpr int idWin2 = engine::Animator::StringToHash("Win2");
    static constexpr int idTakeHit = engine::Animator::StringToHash("TakeHit");
    // Seconds the attacker holds after an ordinary hit lands, and after a super hit lands.
    static constexpr float kHitRecovery = 0.3f;
    static constexpr float kFatalityRecovery = 0.7f;
    // A "FlySpeed" super hit flaps the wings this long after it starts.
    static constexpr float kFlyTakeHitDelay = 0.55f;
    static constexpr float kHpBarScaleSeconds = 0.4f;
    static constexpr float kDanceTurnSeconds = 0.5f;
    static constexpr float kTurnRate = 10.0f;
    // Health below this is death.
    static constexpr float kDeathThreshold = 1.0f;

    engine::Ref<engine::Template> stunFxTemplate;
    splice::FighterStats fighterStats;
    float currentHealth = 0.0f;
    engine::Ref<splice::Dummy> dummy;
    bool isFatality = false;
    FighterState state = FighterState::WalkToOpponent;
    bool isLaunched = false;
    engine::Ref<Fighter> opponent;
    bool IsPlayer = false;
    engine::Ref<splice::FighterHpBar> fighterHpBar;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> headTransform;
    engine::Ref<engine::GameObject> stunFx;
    bool isHitAnimated = false;

    const splice::FighterStats& FighterStats() const { return fighterStats; }
    float CurrentHealth() const { return currentHealth; }
    FighterState State() const { return state; }
    Fighter* Opponent() const { return opponent.Get(); }
    splice::Dummy* GetDummy() const { return dummy.Get(); }

    // Takes the dummy below the fighter, installs the fighting animations on it, makes the
    // stun effect and takes this side's health bar from the fighting screen. A null dummy
    // leaves a fighter without a body that still counts health.
    void Initialize(splice::Dummy* dummy, const splice::FighterStats& stats,
                    engine::AnimatorController* animatorController, bool isPlayer);
    // Stores the opponent and turns to face it (keeping the fighter's own up).
    void SetOpponent(Fighter* opponent);
    void ChangeState(FighterState newState);
    void Launch();
    void Stop();

    // An ordinary hit (ignored during a super hit) and a super hit.
    void DoHit(const ComboMaker::Hit& hit);
    void DoFatality(const ComboMaker::SuperHit& hit);
    void TakeDamage(float damage);

    // Animation event targets: the impact frame of a hit, and the start of a dance.
    void OnHitAnimation() { isHitAnimated = true; }
    void StartDance() { ChangeState(FighterState::Dancing); }

    void SetRootMotionEnabled(bool enabled);
    void UpdateFighterHpBar(bool immediately);

    void VisitFields(engine::FieldVisitor& v) override;
    void Update() override;
    void LateUpdate() override;

protected:
    void OnDisable() override;

private:
    engine::Routine HitRoutine(ComboMaker::Hit hit);
    engine::Routine FatalityRoutine(ComboMaker::SuperHit hit);
    void Walk(float dt);
    void FollowStunFx();
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    // Both fighters back to Waiting after this fighter's hit, unless one of them is dead.
    void EndAttack();

    engine::Tween danceTurn_;
};

}  // namespace splice
