/*
 * Registers the console's page commands and the test components with the type registry, pairing
 * each class with a name string.
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/devtools/ConfigCommand.hpp"
#include "game/devtools/LevelCommand.hpp"
#include "game/devtools/LocalizationCommand.hpp"
#include "game/devtools/MorphSystemTest.hpp"
#include "game/devtools/RacerPoints.hpp"
#include "game/devtools/RunnerCommand.hpp"
#include "game/devtools/RunnerTest.hpp"

namespace splice {

// The debug console's command pages and the developer's test components.
void RegisterDebugCommandTypes(engine::TypeRegistry& types) {
    // Each string spells its class name, but nothing links the two: renaming a class leaves the
    // registered name unchanged until the string is edited as well.
    types.RegisterComponent<ConfigCommand>("ConfigCommand");
    types.RegisterComponent<LevelCommand>("LevelCommand");
    types.RegisterComponent<RunnerCommand>("RunnerCommand");
    types.RegisterComponent<LocalizationCommand>("LocalizationCommand");
    types.RegisterComponent<MorphSystemTest>("MorphSystemTest");
    types.RegisterComponent<RunnerTest>("RunnerTest");
    types.RegisterComponent<RacerPoints>("RacerPoints");
}

}  // namespace splice
