#pragma once

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/fight/IFighterBehaviour.hpp"

namespace splice {

class ComboMaker;
class Fighter;
class HitButton;

// The bot's side: an attack every `attackDelay` seconds (the first after one delay), held back
// while the opponent is attacking. Each attack is a super hit with the chance
// superHitСhance in 99 (a draw of 1..99 not above it), at most once per fight and only when
// the bot has a super hit; otherwise an ordinary hit.
class BotFighterBehaviour : public engine::Component, public IFighterBehaviour {
public:
    static constexpr int kDefaultSuperHitChance = 10;

    BotFighterBehaviour() { receivesTicks_ = false; }

    engine::Ref<Fighter> fighter;
    engine::Ref<ComboMaker> comboMaker;
    bool superHitComplite = false;
    int superHitСhance = kDefaultSuperHitChance;

    void Initialize() override;
    void Launch() override;
    void Stop() override;
    void SuperHit(HitButton& /*hitButton*/) override {}
    void SetSuperHitСhance(int value) override;

    // One attack: the draw described above, then the hit.
    void Attack();
    bool IsAttacking() const { return botRoutine.IsRunning(); }

    void VisitFields(engine::FieldVisitor& v) override;

private:
    engine::Routine BotRoutine();

    engine::RoutineHandle botRoutine;
};

}  // namespace splice
