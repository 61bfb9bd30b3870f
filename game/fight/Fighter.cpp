/*
 * Runs one fighter through walking, attacking, being hit, dying and dancing. Nearly all changes
 * pass through ChangeState, which keeps the animator and the stun effect in step with the state.
 * An attack is a routine on the attacker: it triggers the animation, waits for the impact, calls
 * TakeDamage on the opponent, then releases both fighters through EndAttack. Initialize comes
 * first, then SetOpponent, then Launch, since walking needs a target and hits without one deal no
 * damage. isFatality and isHitAnimated are shared between the routines, ChangeState and the
 * animation events.
 */
#include "game/fight/Fighter.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/Eye.hpp"
#include "game/dummy/MorphAnimation.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/fight/FighterHpBar.hpp"
#include "game/fight/FightingScreen.hpp"
#include "game/fight/FightingStage.hpp"
#include "game/flow/WaitForSecondsOrUntil.hpp"

namespace splice {

namespace {

// Below this length a direction counts as zero, because normalizing it would give a meaningless or
// NaN rotation.
constexpr float kMinLookDistance = 1e-4f;

// The rotation that looks along the horizontal part of `direction`, or null when it has none.
bool FlatLook(glm::vec3 direction, glm::quat& rotation) {
    direction.y = 0.0f;
    if (glm::length(direction) < kMinLookDistance) {
        return false;
    }
    rotation = engine::Quaternions::LookRotation(glm::normalize(direction));
    return true;
}

}  // namespace

void Fighter::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "stunFxTemplate", stunFxTemplate);
    engine::Field(v, "fighterStats", fighterStats);
    engine::Field(v, "currentHealth", currentHealth);
    engine::Field(v, "dummy", dummy);
    engine::Field(v, "isFatality", isFatality);
    engine::Field(v, "state", state);
    engine::Field(v, "isLaunched", isLaunched);
    engine::Field(v, "opponent", opponent);
    engine::Field(v, "IsPlayer", IsPlayer);
    engine::Field(v, "fighterHpBar", fighterHpBar);
    engine::Field(v, "animator", animator);
    engine::Field(v, "headTransform", headTransform);
    engine::Field(v, "stunFx", stunFx);
    engine::Field(v, "isHitAnimated", isHitAnimated);
}

void Fighter::Initialize(splice::Dummy* newDummy, const splice::FighterStats& stats,
                         engine::AnimatorController* animatorController, bool isPlayer) {
    fighterStats = stats;
    IsPlayer = isPlayer;
    dummy = engine::Ref<splice::Dummy>(newDummy);
    // Health must be set before the bar is refreshed at the end, or the bar would show the old
    // value.
    currentHealth = fighterStats.maxHealth;

    if (newDummy) {
        engine::Transform& body = *newDummy->transform();
        // Parenting comes before the local reset, because the zero position and identity rotation
        // are relative to the new parent.
        body.SetParent(transform(), true);
        body.SetLocalPosition(glm::vec3(0.0f));
        body.SetLocalRotation(engine::Quaternions::Identity());
        splice::DummyAnimator* front = newDummy->DummyAnimator();
        animator = engine::Ref<engine::Animator>(front ? front->Animator() : nullptr);
        // Without a controller the animator keeps the one it already has.
        if (animator && animatorController) {
            animator->SetController(animatorController);
        }
        MorphSocket* head = newDummy->GetSocket(MorphSocketTarget::Head);
        headTransform = engine::Ref<engine::Transform>(head ? head->transform() : nullptr);
    }

    if (stunFxTemplate) {
        if (engine::AssetDatabase* assets = engine::AssetDatabase::Current()) {
            if (engine::GameObject* made =
                    assets->Instantiate(*stunFxTemplate, *world(), transform())) {
                // Made once and kept hidden; ChangeState shows it on entering Stuned.
                made->SetActive(false);
                stunFx = engine::Ref<engine::GameObject>(made);
            }
        }
    }

    FightingScreen* screen = nullptr;
    // The screen set on the stage wins; the shared UIScreens lookup serves when there is no stage
    // above or its screen is not set.
    if (auto* stage = GetComponentInParent<FightingStage>(true); stage && stage->fightingScreen) {
        screen = stage->fightingScreen.Get();
    } else if (UIScreens* screens = UIScreens::Instance()) {
        screen = screens->GetElement<FightingScreen>();
    }
    if (screen) {
        fighterHpBar =
            engine::Ref<FighterHpBar>(isPlayer ? screen->PlayerHpBar() : screen->BotHpBar());
    }
    if (FighterHpBar* bar = fighterHpBar.Get()) {
        bar->SetActive(true);
    }
    UpdateFighterHpBar(false);
}

void Fighter::SetOpponent(Fighter* newOpponent) {
    opponent = engine::Ref<Fighter>(newOpponent);
    if (!newOpponent) {
        return;
    }
    glm::quat look;
    const glm::vec3 up = transform()->up();
    glm::vec3 direction = newOpponent->transform()->position() - transform()->position();
    // Keep the fighter's own up: drop the part of the direction along it.
    direction -= up * glm::dot(direction, up);
    if (glm::length(direction) >= kMinLookDistance) {
        transform()->SetRotation(engine::Quaternions::LookRotation(glm::normalize(direction), up));
    } else if (FlatLook(direction, look)) {
        transform()->SetRotation(look);
    }
}

void Fighter::SetBool(int id, bool value) {
    if (animator) {
        animator->SetBool(id, value);
    }
}

void Fighter::SetTrigger(int id) {
    if (animator) {
        animator->SetTrigger(id);
    }
}

void Fighter::ChangeState(FighterState newState) {
    state = newState;
    // A running super hit keeps its animation: the state still changes, but the walk and stun
    // flags are left alone.
    if (!isFatality) {
        SetBool(idIsWalk, newState == FighterState::WalkToOpponent);
        SetBool(idIsStuned, false);
    }
    // Hidden on every change, so no state has to remember to clean up after Stuned.
    if (stunFx) {
        stunFx->SetActive(false);
    }
    switch (newState) {
        case FighterState::TakingDamage:
            if (!isFatality) {
                SetTrigger(idTakeDamage);
            }
            break;
        // Not guarded by isFatality, unlike the hit reaction and the stun: death plays even in the
        // middle of a super hit.
        case FighterState::Dead:
            SetRootMotionEnabled(true);
            SetTrigger(idDeath1);
            break;
        case FighterState::Stuned:
            if (!isFatality) {
                SetBool(idIsStuned, true);
                if (stunFx) {
                    stunFx->SetActive(true);
                    // Placed at once, so the effect does not show at its old position before the
                    // next LateUpdate.
                    FollowStunFx();
                }
            }
            break;
        case FighterState::Dancing: {
            // An earlier turn still running would fight the new one over the same rotation.
            danceTurn_.Kill();
            Eye* eye = Eye::Instance();
            engine::Camera* camera = eye ? eye->MainCamera() : nullptr;
            glm::quat look;
            if (camera &&
                FlatLook(camera->transform()->position() - transform()->position(), look)) {
                danceTurn_ =
                    engine::Tweens::RotateQuaternion(*transform(), look, kDanceTurnSeconds);
            }
            SetRootMotionEnabled(true);
            // The upper bound is exclusive, so the draw is 1 or 2 and both win animations are
            // equally likely.
            SetTrigger(world()->random().Range(1, 3) == 1 ? idWin1 : idWin2);
            break;
        }
        case FighterState::WalkToOpponent:
        case FighterState::Waiting:
        case FighterState::DoingCombo:
            break;
    }
}

void Fighter::Launch() {
    isLaunched = true;
    ChangeState(FighterState::WalkToOpponent);
}

void Fighter::Stop() {
    // Only the per-frame work checks this flag: a hit routine already running still finishes, and
    // the state stays as it is.
    isLaunched = false;
}

void Fighter::DoHit(const ComboMaker::Hit& hit) {
    if (isFatality || state == FighterState::Dead || !gameObject()->activeInHierarchy()) {
        return;
    }
    // The state changes before the routine starts, so a bot opponent waiting on DoingCombo holds
    // back from this moment.
    ChangeState(FighterState::DoingCombo);
    StartRoutine(HitRoutine(hit));
}

void Fighter::DoFatality(const ComboMaker::SuperHit& hit) {
    if (state == FighterState::Dead || !gameObject()->activeInHierarchy()) {
        return;
    }
    // This runs before the routine raises isFatality, so the walk and stun flags are still cleared
    // for the super hit.
    ChangeState(FighterState::DoingCombo);
    StartRoutine(FatalityRoutine(hit));
}

// The hit is taken by value because the routine outlives the call that started it, and a reference
// could dangle across the waits.
engine::Routine Fighter::HitRoutine(ComboMaker::Hit hit) {
    // Cleared before the trigger, so an impact reported by an earlier attack cannot end this wait
    // at once.
    isHitAnimated = false;
    SetTrigger(engine::Animator::StringToHash(hit.animationName));
    co_await WaitForSecondsOrUntil(hit.duration, [this] { return isHitAnimated; });
    if (Fighter* target = opponent.Get()) {
        // The opponent is looked up after the wait, since it may be gone by then. An
        // attackStrength of 10 and a multiplier of 1.5 deal 15.
        target->TakeDamage(fighterStats.attackStrength * hit.damageMultiplier);
    }
    co_await engine::Wait::Seconds{kHitRecovery};
    EndAttack();
}

engine::Routine Fighter::FatalityRoutine(ComboMaker::SuperHit hit) {
    isFatality = true;
    isHitAnimated = false;
    SetTrigger(engine::Animator::StringToHash(hit.animationName));
    if (hit.propertyData && hit.propertyData->name() == "FlySpeed") {
        // This delay comes on top of the impact wait: with a duration of 1, damage lands after
        // 1.55 seconds at the latest. An impact reported during the delay is not lost, because
        // isHitAnimated stays true and the next wait's condition already holds.
        co_await engine::Wait::Seconds{kFlyTakeHitDelay};
        if (splice::Dummy* body = dummy.Get()) {
            for (MorphAnimation* morphAnimation : body->GetSubMorphs<MorphAnimation>()) {
                morphAnimation->SetTrigger(idTakeHit);
            }
        }
    }
    co_await WaitForSecondsOrUntil(hit.duration, [this] { return isHitAnimated; });
    if (Fighter* target = opponent.Get()) {
        target->TakeDamage(fighterStats.attackStrength * hit.damageMultiplier);
    }
    co_await engine::Wait::Seconds{kFatalityRecovery};
    // Lowered before EndAttack, because ChangeState leaves the walk and stun flags alone while it
    // is set.
    isFatality = false;
    EndAttack();
}

void Fighter::EndAttack() {
    // A fighter killed while its own hit ran stays dead.
    if (state != FighterState::Dead) {
        ChangeState(FighterState::Waiting);
    }
    Fighter* target = opponent.Get();
    // The opponent is released from TakingDamage here, as nothing in TakeDamage does so. If this
    // fighter is dead, the opponent keeps its state.
    if (target && state != FighterState::Dead && target->state != FighterState::Dead) {
        target->ChangeState(FighterState::Waiting);
    }
}

void Fighter::TakeDamage(float damage) {
    // A dead fighter has nothing left to lose.
    if (state == FighterState::Dead) {
        return;
    }
    // Comes before the health check, so that Dead, when reached, is the last state set and is not
    // overwritten by the hit reaction.
    ChangeState(FighterState::TakingDamage);
    // An infinite or NaN damage counts as 0, which keeps currentHealth a real number.
    const float left = currentHealth - (std::isfinite(damage) ? damage : 0.0f);
    // With 20 health left, a hit of 24 gives -4, which becomes 0. A negative damage heals, but not
    // above maxHealth. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    currentHealth = std::clamp(left, 0.0f, std::max(fighterStats.maxHealth, 0.0f));
    UpdateFighterHpBar(false);
    if (currentHealth < kDeathThreshold && state != FighterState::Dead) {
        ChangeState(FighterState::Dead);
    }
}

void Fighter::SetRootMotionEnabled(bool enabled) {
    if (animator) {
        animator->SetApplyRootMotion(enabled);
    }
}

void Fighter::UpdateFighterHpBar(bool immediately) {
    FighterHpBar* bar = fighterHpBar.Get();
    if (!bar) {
        return;
    }
    // 30 health out of 120 fills 0.25; a maxHealth of 0 or less shows an empty bar instead of
    // dividing by it.
    const float fill =
        fighterStats.maxHealth > 0.0f ? currentHealth / fighterStats.maxHealth : 0.0f;
    bar->SetFillAmount(fill, immediately);
    bar->SetHp(currentHealth);
}

void Fighter::Update() {
    if (!isLaunched) {
        return;
    }
    if (state == FighterState::WalkToOpponent) {
        Walk(world()->time().deltaTime());
    }
}

// After the animation has posed the head for this frame.
void Fighter::LateUpdate() {
    if (isLaunched && state == FighterState::Stuned) {
        FollowStunFx();
    }
}

void Fighter::FollowStunFx() {
    if (!stunFx) {
        return;
    }
    // The head is looked up again if Initialize found none, and the result is kept for later
    // frames.
    if (!headTransform && dummy) {
        MorphSocket* head = dummy->GetSocket(MorphSocketTarget::Head);
        headTransform = engine::Ref<engine::Transform>(head ? head->transform() : nullptr);
    }
    if (engine::Transform* head = headTransform.Get()) {
        // Only the position is copied, so the effect does not turn or tilt with the head.
        stunFx->transform().SetPosition(head->position());
    }
}

void Fighter::Walk(float dt) {
    Fighter* target = opponent.Get();
    if (!target) {
        return;
    }
    engine::Transform& self = *transform();
    const glm::vec3 gap = target->transform()->position() - self.position();
    // The frame that gets within range still takes its step and turn below; from the next one
    // Update no longer calls Walk.
    if (glm::length(gap) < fighterStats.attackRange) {
        ChangeState(FighterState::Waiting);
    }
    // The step is a share of the remaining gap, so the approach slows as it closes: a gap of 4, a
    // speed of 1.5 and a dt of 0.02 move 0.12.
    self.SetPosition(self.position() + gap * fighterStats.movementSpeed * dt);
    glm::quat look;
    if (FlatLook(gap, look)) {
        // At a dt of 0.02 the fighter covers 0.2 of the turn. From 0.1 seconds up, t stays at 1,
        // since the unclamped slerp would otherwise turn past the target.
        const float t = std::clamp(dt * kTurnRate, 0.0f, 1.0f);
        self.SetRotation(engine::Quaternions::SlerpUnclamped(self.rotation(), look, t));
    }
}

void Fighter::OnDisable() {
    // Dying and dancing turn root motion on, and no state turns it off again, so it is reset here.
    SetRootMotionEnabled(false);
}

}  // namespace splice
