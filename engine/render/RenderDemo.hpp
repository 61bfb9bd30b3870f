#pragma once

namespace engine {

class World;

// A small scene that shows every part of the renderer, for checking the look by eye: sky and
// fog, a lit low-poly sphere and box, a two-bone skinned column bent and bulged by a blend
// shape at 60, a half-full liquid flask, rising sparkles and a row of far cones in the fog.
void BuildRenderDemoScene(World& world);

}  // namespace engine
