#pragma once

#include "engine/render/Material.hpp"

namespace engine::BuiltinMaterials {

// Used where a renderer or the sky has no material of its own.
Material& Lit();       // white, lit, flat-shaded
Material& Particle();  // soft alpha-blended discs tinted by the particle colour
Material& Sky();       // the default top-to-horizon gradient

}  // namespace engine::BuiltinMaterials
