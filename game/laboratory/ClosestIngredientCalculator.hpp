#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/events/Event.hpp"

namespace splice {

class Ingredient;

// Reports which flask is nearest the carousel's centre. CONTRACT HEADER: the owner of the
// carousels fills in the rest; these operations keep their signatures.
class ClosestIngredientCalculator : public engine::Component {
public:
    inline static engine::Event<Ingredient&> OnClosestIngredientChanged;

    bool CanCalculateClosestIngredient = true;

    engine::Transform* ClosestIngredientSpot() const { return closestIngredientSpot.Get(); }
    void SetClosestIngredientSpot(engine::Transform* spot) { closestIngredientSpot = spot; }
    void Launch(const std::vector<engine::Ref<engine::Transform>>& ingredientSpots) {
        (void)ingredientSpots;
    }

protected:
    engine::Ref<engine::Transform> closestIngredientSpot;
};

}  // namespace splice
