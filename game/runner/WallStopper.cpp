// Placeholder bodies; the real wall replaces them.
#include "game/runner/WallStopper.hpp"

namespace splice {

void WallStopper::WallStopperBehaviour::OnAdd(DummyController&) {}
void WallStopper::WallStopperBehaviour::OnRemove(DummyController&) {}
void WallStopper::WallStopperBehaviour::Start() {}
void WallStopper::WallStopperBehaviour::Update() {}
void WallStopper::TakeDamage(float, const glm::vec3&) {}

}  // namespace splice
