#include "game/fight/BotFighterBehaviour.hpp"

#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"

namespace splice {

void BotFighterBehaviour::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "fighter", fighter);
    engine::Field(v, "comboMaker", comboMaker);
    engine::Field(v, "superHitComplite", superHitComplite);
    engine::Field(v, "superHitСhance", superHitСhance);
}

void BotFighterBehaviour::Initialize() {}
void BotFighterBehaviour::Launch() {}
void BotFighterBehaviour::Stop() {}
void BotFighterBehaviour::SetSuperHitСhance(int value) {
    superHitСhance = value;
    superHitComplite = false;
}
void BotFighterBehaviour::Attack() {}

}  // namespace splice
