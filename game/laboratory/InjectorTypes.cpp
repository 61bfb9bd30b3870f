/*
 * Registers both injector components with the type registry under fixed names; changing a string
 * changes the registered name.
 */
#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/InjectorObject.hpp"

namespace splice {

void RegisterInjectorTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<Injector>("Injector");
    types.RegisterComponent<InjectorObject>("InjectorObject");
}

}  // namespace splice
