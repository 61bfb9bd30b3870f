#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/runner/DummyController.hpp"

namespace splice {

void RegisterRacerTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<DummyController>("DummyController");
}

}  // namespace splice
