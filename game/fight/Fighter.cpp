#include "game/fight/Fighter.hpp"

#include "game/dummy/Dummy.hpp"
#include "game/fight/FighterHpBar.hpp"

namespace splice {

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

void Fighter::Initialize(splice::Dummy*, const splice::FighterStats&, engine::AnimatorController*,
                         bool) {}
void Fighter::SetOpponent(Fighter*) {}
void Fighter::ChangeState(FighterState) {}
void Fighter::Launch() {}
void Fighter::Stop() {}
void Fighter::DoHit(const ComboMaker::Hit&) {}
void Fighter::DoFatality(const ComboMaker::SuperHit&) {}
void Fighter::TakeDamage(float) {}
void Fighter::SetRootMotionEnabled(bool) {}
void Fighter::UpdateFighterHpBar(bool) {}
void Fighter::Update() {}
void Fighter::OnDisable() {}

}  // namespace splice
