#include "game/GameTypes.hpp"

namespace splice {

void RegisterGameTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
}

}  // namespace splice
