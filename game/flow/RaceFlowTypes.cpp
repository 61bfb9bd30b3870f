/*
 * Makes the race phase's commands, its screens and the text shadow known to the type registry in
 * one call.
 */
#include "engine/assets/TypeRegistry.hpp"
#include "game/PartTypes.hpp"
#include "game/UI/GameRunnerScreen.hpp"
#include "game/UI/LoseRunnerScreen.hpp"
#include "game/UI/TextShadow.hpp"
#include "game/UI/WinRunnerScreen.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/LoseCommand.hpp"
#include "game/flow/WinCommand.hpp"

namespace splice {

// The strings are separate from the C++ class names, so renaming a class does not change the name
// it is registered under.
void RegisterRaceFlowTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<LaunchRunnerCommand>("LaunchRunnerCommand");
    types.RegisterComponent<WinCommand>("WinCommand");
    types.RegisterComponent<LoseCommand>("LoseCommand");
    types.RegisterComponent<GameRunnerScreen>("GameRunnerScreen");
    types.RegisterComponent<WinRunnerScreen>("WinRunnerScreen");
    types.RegisterComponent<LoseRunnerScreen>("LoseRunnerScreen");
    types.RegisterComponent<TextShadow>("TextShadow");
}

}  // namespace splice
