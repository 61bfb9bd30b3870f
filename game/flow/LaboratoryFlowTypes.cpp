/*
 * Enters the laboratory's components and commands into the engine's type registry, each under a
 * string equal to its class name. The strings are separate from the C++ names, so renaming a class
 * does not rename its entry.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/flow/LaboratorySpotRotationCommand.hpp"
#include "game/flow/LaunchLaboratoryCommand.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/PlayerSpot.hpp"

namespace splice {

void RegisterLaboratoryFlowTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<Laboratory>("Laboratory");
    types.RegisterComponent<PlayerSpot>("PlayerSpot");
    types.RegisterComponent<LaunchLaboratoryCommand>("LaunchLaboratoryCommand");
    types.RegisterComponent<LaboratorySpotRotationCommand>("LaboratorySpotRotationCommand");
}

}  // namespace splice
