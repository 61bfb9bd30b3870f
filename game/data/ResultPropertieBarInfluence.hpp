#pragma once

#include <map>
#include <vector>

#include "game/data/IngredientPropertieBarInfluence.hpp"
#include "game/data/RoadSegmentType.hpp"

namespace splice {

// The summed influence of several ingredients per segment kind. The first influence of a kind
// is taken as it is; each later one is added and the sum is capped at 1.
class ResultPropertieBarInfluence {
public:
    using Influences = std::vector<std::vector<IngredientPropertieBarInfluence>>;

    // Computes at once. A null input leaves the result empty.
    explicit ResultPropertieBarInfluence(const Influences* influences);
    explicit ResultPropertieBarInfluence(const Influences& influences)
        : ResultPropertieBarInfluence(&influences) {}

    Influences initializedInfluences;
    std::map<RoadSegmentType, float> resultInfluences;
};

}  // namespace splice
