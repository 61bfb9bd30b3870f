#pragma once

namespace splice {

// Registers every component and data-asset type that content may name: the engine's own
// (physics, rendering, animation) and the game's. Safe to call more than once.
void RegisterGameTypes();

}  // namespace splice
