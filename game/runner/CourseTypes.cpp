#include "game/PartTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "game/runner/PathFinish.hpp"
#include "game/runner/PathSplit.hpp"

namespace splice {

void RegisterCourseTypes(engine::TypeRegistry& types) {
    types.RegisterComponent<PathSplit>("PathSplit");
    types.RegisterComponent<PathFinish>("PathFinish");
}

}  // namespace splice
