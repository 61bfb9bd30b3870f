#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/progression/CounterWidget.hpp"

namespace splice {

void RegisterRaceDecorTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<CounterWidget>("CounterWidget");
}

}  // namespace splice
