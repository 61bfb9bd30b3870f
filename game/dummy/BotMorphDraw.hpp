#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "game/dummy/MorphData.hpp"

namespace splice {

// A bot's random body: two passes, each drawing one record uniformly from `customMorphs` and,
// with probability 1/2 (a whole number from 0 to 99 below 50), a second one kept only when it
// is a different record of a different region from the pass's first. Two to four records;
// the passes may repeat a record. Empty when there is nothing to draw from.
std::vector<engine::Ref<MorphData>> DrawBotMorphDatas(
    const std::vector<engine::Ref<MorphData>>& customMorphs, engine::Random& random);

}  // namespace splice
