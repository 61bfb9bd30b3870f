#include "game/flow/Runtime.hpp"

namespace splice {

void Runtime::Setup() {
    levelSystem = GetSystem<splice::LevelSystem>();
    laboratory = GetSystem<splice::Laboratory>();
}

}  // namespace splice
