#include "game/fight/FightingStage.hpp"

#include "engine/anim/AnimatorController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FightingScreen.hpp"
#include "game/flow/Level.hpp"

namespace splice {

void FightingStage::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "fighterTemplate", fighterTemplate);
    engine::Field(v, "fighterSlots", fighterSlots);
    engine::Field(v, "startCameraPosition", startCameraPosition);
    engine::Field(v, "fightCameraPosition", fightCameraPosition);
    engine::Field(v, "fightingAnimatorController", fightingAnimatorController);
    engine::Field(v, "finishPS", finishPS);
    engine::Field(v, "comboMaker", comboMaker);
    engine::Field(v, "fightingScreen", fightingScreen);
    engine::Field(v, "level", level);
}

Fighter* FightingStage::PlayerFighter() const {
    return nullptr;
}
Fighter* FightingStage::BotFighter() const {
    return nullptr;
}
void FightingStage::OnLevelBeginLoad(Level&) {}
void FightingStage::OnRunLevel(Level&) {}
void FightingStage::OnLevelComplete(Level&) {
    Stop();
}
void FightingStage::Stop() {}
void FightingStage::OnSaveButtonPressed() {}
void FightingStage::OnKillButtonPressed() {}
void FightingStage::OnEnable() {
    EnabledEventListener<>::OnEnable();
}
void FightingStage::OnDisable() {
    EnabledEventListener<>::OnDisable();
}

}  // namespace splice
