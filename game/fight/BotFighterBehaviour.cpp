/*
 * Drives the bot's attacks with one endless routine that waits, watches the opponent, attacks and
 * waits again. Initialize has to find the fighter and the combo maker first; without either,
 * Attack does nothing while the loop keeps running. superHitComplite ties the draws together: a
 * super hit sets it, and setting a new chance clears it.
 */
#include "game/fight/BotFighterBehaviour.hpp"

#include "engine/core/World.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"

namespace splice {

namespace {

// The draw of an attack: a whole number from 1 to 99.
constexpr int kDrawFirst = 1;
constexpr int kDrawEnd = 100;

}  // namespace

void BotFighterBehaviour::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "fighter", fighter);
    engine::Field(v, "comboMaker", comboMaker);
    engine::Field(v, "superHitComplite", superHitComplite);
    engine::Field(v, "superHitСhance", superHitСhance);
}

void BotFighterBehaviour::Initialize() {
    fighter = engine::Ref<Fighter>(GetComponent<Fighter>());
    comboMaker = engine::Ref<ComboMaker>(GetComponentInParent<ComboMaker>(true));
}

void BotFighterBehaviour::SetSuperHitСhance(int value) {
    superHitСhance = value;
    superHitComplite = false;
}

void BotFighterBehaviour::Launch() {
    // Stopping the old routine first keeps a repeated Launch from leaving two attack loops
    // running.
    StopRoutine(botRoutine);
    botRoutine = StartRoutine(BotRoutine());
}

void BotFighterBehaviour::Stop() {
    StopRoutine(botRoutine);
}

engine::Routine BotFighterBehaviour::BotRoutine() {
    // Read again before each wait, so changed stats apply from the next delay on; without a
    // fighter the delay is one second.
    const auto delay = [this] { return fighter ? fighter->FighterStats().attackDelay : 1.0f; };
    co_await engine::Wait::Seconds{delay()};
    while (true) {
        co_await engine::Wait::While{[this] {
            Fighter* opponent = fighter ? fighter->Opponent() : nullptr;
            return opponent && opponent->State() == Fighter::FighterState::DoingCombo;
        }};
        Attack();
        // A delay of 0 or less would attack every frame without end; one frame at least.
        const float seconds = delay();
        if (seconds > 0.0f) {
            co_await engine::Wait::Seconds{seconds};
        } else {
            co_await engine::Wait::NextFrame{};
        }
    }
}

void BotFighterBehaviour::Attack() {
    Fighter* self = fighter.Get();
    ComboMaker* maker = comboMaker.Get();
    if (!self || !maker) {
        return;
    }
    const int draw = world()->random().Range(kDrawFirst, kDrawEnd);
    const ComboMaker::SuperHit* superHit = nullptr;
    // With the default chance of 10, the draws 1 to 10 of 99 pass; a chance of 0 never passes and
    // 99 passes every time.
    if (draw <= superHitСhance && !superHitComplite) {
        superHit = maker->GetRandomSuperHit();
    }
    // Only a super hit that was found uses up the allowance; after a null result this attack
    // becomes an ordinary hit and a later one may draw again.
    if (superHit) {
        superHitComplite = true;
        self->DoFatality(*superHit);
    } else if (const ComboMaker::Hit* hit = maker->GetRandomHit()) {
        self->DoHit(*hit);
    }
}

}  // namespace splice
