#pragma once

#include "game/publisher/OrvelGameConfig.hpp"

namespace splice {

// What the game asks of the publisher's services kit. Only the configuration so far; the kit's
// other calls join this interface as the game needs them.
class IOrvelKit {
public:
    virtual ~IOrvelKit() = default;
    // The current remote configuration; always there, and writes into it reach later reads.
    virtual OrvelGameConfig& gameConfig() = 0;
};

// The game's access point to the kit: `Orvel::gameConfig().levelsContainer`. Until a kit is
// installed, a built-in one answers with a record of defaults.
class Orvel {
public:
    static IOrvelKit& Kit();
    // Installs `kit` (not owned; it must outlive its installation). Null goes back to the
    // built-in kit.
    static void Install(IOrvelKit* kit);

    static OrvelGameConfig& gameConfig() { return Kit().gameConfig(); }
};

}  // namespace splice
