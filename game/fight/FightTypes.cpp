/*
 * Registers the component and asset types of the fight under string names. The strings are
 * separate literals that match the class names today, so renaming a class does not rename its
 * registered type.
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/fight/AnimationFeedback.hpp"
#include "game/fight/BotFighterBehaviour.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FighterHpBar.hpp"
#include "game/fight/FightingScreen.hpp"
#include "game/fight/FightingStage.hpp"
#include "game/fight/HitAnimationEventData.hpp"
#include "game/fight/HitButton.hpp"
#include "game/fight/HitIcon.hpp"
#include "game/fight/PlayerFighterBehaviour.hpp"

namespace splice {

// The component and asset types of the fight (stage, fighters, behaviours, combo maker, screen).
void RegisterFightTypes(engine::TypeRegistry& types) {
    // These types are attached to game objects, and code here finds several of them with
    // GetComponent or GetComponentInParent.
    types.RegisterComponent<FightingStage>("FightingStage");
    types.RegisterComponent<Fighter>("Fighter");
    types.RegisterComponent<PlayerFighterBehaviour>("PlayerFighterBehaviour");
    types.RegisterComponent<BotFighterBehaviour>("BotFighterBehaviour");
    types.RegisterComponent<ComboMaker>("ComboMaker");
    types.RegisterComponent<HitButton>("HitButton");
    types.RegisterComponent<HitIcon>("HitIcon");
    types.RegisterComponent<FightingScreen>("FightingScreen");
    types.RegisterComponent<FighterHpBar>("FighterHpBar");
    // The event data types are registered as assets, not components; AnimationFeedback, for one,
    // derives from AnimationEventData and plays on whichever dummy it is given.
    types.RegisterAsset<HitAnimationEventData>("HitAnimationEventData");
    types.RegisterAsset<AnimationFeedback>("AnimationFeedback");
}

}  // namespace splice
