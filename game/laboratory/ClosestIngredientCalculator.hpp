#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/events/Event.hpp"

namespace splice {

class Ingredient;

// Watches the active carousel's spots and reports which flask is nearest its centre. Every
// late tick, while CanCalculateClosestIngredient is true, the spot with the smallest |local x|
// wins (the earlier spot on equal values); when the winner changes it is remembered, and if a
// flask sits on it OnClosestIngredientChanged carries that flask. Clearing the remembered spot
// (SetClosestIngredientSpot(nullptr)) makes the next report go out again.
class ClosestIngredientCalculator : public engine::Component {
public:
    inline static engine::Event<Ingredient&> OnClosestIngredientChanged;

    bool CanCalculateClosestIngredient = true;

    void LateUpdate() override;

    engine::Transform* ClosestIngredientSpot() const { return closestIngredientSpot.Get(); }
    void SetClosestIngredientSpot(engine::Transform* spot) { closestIngredientSpot = spot; }
    // Takes the carousel's spots (by the selector).
    void Launch(const std::vector<engine::Ref<engine::Transform>>& ingredientSpots);

protected:
    engine::Ref<engine::Transform> closestIngredientSpot;
    std::vector<engine::Ref<engine::Transform>> ingredientSpots;
};

}  // namespace splice
