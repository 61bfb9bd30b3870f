#pragma once

#include "engine/events/Event.hpp"
#include "game/flow/Singleton.hpp"

namespace splice {

class IngredientData;

// The roadmap's keeper: records the turn taken at a course split, draws the stored turns on the
// small roadmap during the race and on the large one in the win sequence, and raises
// OnRoadCompleted(ingredient, 1) when a walk reaches the end circle of an epic ingredient.
class RoadmapSystem : public Singleton<RoadmapSystem> {
public:
    engine::Event<IngredientData*, int> OnRoadCompleted;
};

}  // namespace splice
