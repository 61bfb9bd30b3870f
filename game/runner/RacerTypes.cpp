/*
 * Registers the racer's controller as a component and the behaviours it can be given as assets. A
 * behaviour can therefore be referred to from authored fields, as PathStart does with its start
 * behaviour.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/behaviours/ClimbingWallBehaviour.hpp"
#include "game/runner/behaviours/FlyBehaviour.hpp"
#include "game/runner/behaviours/IdleBehaviour.hpp"
#include "game/runner/behaviours/PoolBehaviour.hpp"
#include "game/runner/behaviours/RoadBehaviour.hpp"
#include "game/runner/behaviours/RopeBehaviour.hpp"
#include "game/runner/behaviours/StunBehaviour.hpp"
#include "game/runner/behaviours/TravolatorBehaviour.hpp"

namespace splice {

void RegisterRacerTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<DummyController>("DummyController");
    types.RegisterAsset<IdleBehaviour>("IdleBehaviour");
    // IsRunningBehaviour compares a behaviour's TypeName() with this same text, so look at both
    // places before renaming either.
    types.RegisterAsset<RoadBehaviour>("RoadBehaviour");
    types.RegisterAsset<ClimbingWallBehaviour>("ClimbingWallBehaviour");
    types.RegisterAsset<FlyBehaviour>("FlyBehaviour");
    types.RegisterAsset<PoolBehaviour>("PoolBehaviour");
    types.RegisterAsset<RopeBehaviour>("RopeBehaviour");
    types.RegisterAsset<TravolatorBehaviour>("TravolatorBehaviour");
    types.RegisterAsset<StunBehaviour>("StunBehaviour");
}

}  // namespace splice
