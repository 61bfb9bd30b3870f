#pragma once

namespace engine {

// Makes the physics components known to content by their type names.
void RegisterPhysicsTypes();

}  // namespace engine
