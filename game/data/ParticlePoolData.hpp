#pragma once

#include "game/data/PoolData.hpp"
#include "game/data/PoolFx.hpp"

namespace splice {

// Pool templates of particle effects (each carries a PoolFx).
class ParticlePoolData : public PoolData<PoolFx> {};

}  // namespace splice
