#include "game/fight/PlayerFighterBehaviour.hpp"

#include "game/UI/TutorialsScreen.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/HitButton.hpp"

namespace splice {

void PlayerFighterBehaviour::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "fighter", fighter);
    engine::Field(v, "comboMaker", comboMaker);
    engine::Field(v, "isStart", isStart);
    engine::Field(v, "tapToHitTutorial", tapToHitTutorial);
    engine::Field(v, "timer", timer);
}

void PlayerFighterBehaviour::Initialize() {}
void PlayerFighterBehaviour::Launch() {}
void PlayerFighterBehaviour::Stop() {}
void PlayerFighterBehaviour::SuperHit(HitButton&) {}
void PlayerFighterBehaviour::OnTap() {}
void PlayerFighterBehaviour::OnEnable() {}
void PlayerFighterBehaviour::OnDisable() {}

}  // namespace splice
