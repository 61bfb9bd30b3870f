// Placeholder bodies; the real finish replaces them.
#include "game/runner/PathFinish.hpp"

namespace splice {

void PathFinish::OnRunLevel(Level&) {}

}  // namespace splice
