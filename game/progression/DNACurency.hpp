#pragma once

#include "game/progression/CurencyObject.hpp"

namespace splice {

// The DNA pick-up: the player touching it adds one to the counter widget; a bot touching it
// just takes it away. Either way the pick-up goes.
class DNACurency : public CurencyObject {
public:
    void OnPlayer() override;
    void OnFolover() override;
};

}  // namespace splice
