/*
 * Ties the race course classes to text names in the type registry: eight components, then two data
 * assets that go through their own call. Each name is a separate string literal that matches its
 * class today, so renaming a class does not change the name it is registered under. A new course
 * class needs a line here, as a component or as an asset, to be registered with the rest.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/runner/CrownSystem.hpp"
#include "game/runner/FinishBehaviour.hpp"
#include "game/runner/FinishPedestals.hpp"
#include "game/runner/PathFinish.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/PathSplit.hpp"
#include "game/runner/PathStart.hpp"
#include "game/runner/Pedestal.hpp"
#include "game/runner/SpeedBalanceHandler.hpp"
#include "game/runner/TakePedestalBehaviour.hpp"

namespace splice {

void RegisterCourseTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<PathStart>("PathStart");
    types.RegisterComponent<PathSplit>("PathSplit");
    types.RegisterComponent<PathFinish>("PathFinish");
    types.RegisterComponent<PathFinishPedestals>("PathFinishPedestals");
    types.RegisterComponent<Pedestal>("Pedestal");
    types.RegisterComponent<FinishPedestals>("FinishPedestals");
    types.RegisterComponent<CrownSystem>("CrownSystem");
    types.RegisterComponent<SpeedBalanceHandler>("SpeedBalanceHandler");
    types.RegisterAsset<TakePedestalBehaviour>("TakePedestalBehaviour");
    types.RegisterAsset<FinishBehaviour>("FinishBehaviour");
}

}  // namespace splice
