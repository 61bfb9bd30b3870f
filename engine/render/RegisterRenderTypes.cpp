/*
 * Registers the engine's render component and asset classes with the one global TypeRegistry, each
 * under a string equal to its class name.
 */
#include "engine/render/RegisterRenderTypes.hpp"

#include "engine/assets/TypeRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/StaticBatch.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

// The names are separate string literals, so renaming a C++ class leaves its registered name as it
// was. A new render component or asset needs its own line here, through RegisterComponent or
// RegisterAsset to match its kind.
void RegisterRenderTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<Light>("Light");
    registry.RegisterComponent<RenderSettings>("RenderSettings");
    registry.RegisterComponent<MeshFilter>("MeshFilter");
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
    registry.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.RegisterComponent<ParticleSystem>("ParticleSystem");
    registry.RegisterComponent<StaticBatch>("StaticBatch");
    registry.RegisterAsset<Material>("Material");
    registry.RegisterAsset<Texture>("Texture");
}

}  // namespace engine
