#pragma once

namespace engine {

// Makes the render components (Camera, Light, RenderSettings, MeshFilter, MeshRenderer,
// SkinnedMeshRenderer, ParticleSystem) and assets (Material, Texture) known to content.
void RegisterRenderTypes();

}  // namespace engine
