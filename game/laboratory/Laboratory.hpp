#pragma once

#include "game/flow/Singleton.hpp"

namespace splice {

// The laboratory phase's controller. Only its identity is needed so far: the runtime root finds
// it among its children and switches between the authored variants.
class Laboratory : public Singleton<Laboratory> {};

}  // namespace splice
