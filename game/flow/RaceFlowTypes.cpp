#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"

namespace splice {

void RegisterRaceFlowTypes(engine::TypeRegistry& types) {
    (void)types;
}

}  // namespace splice
