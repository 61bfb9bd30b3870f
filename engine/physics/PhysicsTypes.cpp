/*
 * Registers the collider kinds and the rigid body with the global type registry, pairing each C++
 * class with the string that content uses to name it, so changing a string breaks content that
 * already uses the old one.
 */
#include "engine/physics/PhysicsTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterComponent<BoxCollider>("BoxCollider");
    registry.RegisterComponent<SphereCollider>("SphereCollider");
    registry.RegisterComponent<CapsuleCollider>("CapsuleCollider");
    registry.RegisterComponent<MeshCollider>("MeshCollider");
    registry.RegisterComponent<Rigidbody>("Rigidbody");
}

}  // namespace engine
