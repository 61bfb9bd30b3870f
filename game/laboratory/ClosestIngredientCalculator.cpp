/*
 * Finds the carousel spot nearest the centre on each late tick and raises an event when the winner
 * changes. Until Launch hands over a list of spots there is nothing to compare, and LateUpdate
 * returns at once.
 */
#include "game/laboratory/ClosestIngredientCalculator.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "game/laboratory/Ingredient.hpp"

namespace splice {

void ClosestIngredientCalculator::Launch(const std::vector<engine::Ref<engine::Transform>>& spots) {
    ingredientSpots = spots;
}

void ClosestIngredientCalculator::LateUpdate() {
    if (!CanCalculateClosestIngredient || ingredientSpots.empty()) {
        return;
    }
    engine::Transform* closest = nullptr;
    for (const engine::Ref<engine::Transform>& ref : ingredientSpots) {
        engine::Transform* spot = ref.Get();
        // With local x of -120, 40 and 300 the spot at 40 wins; null references are passed over.
        if (spot && (!closest ||
                     std::abs(spot->localPosition().x) < std::abs(closest->localPosition().x))) {
            closest = spot;
        }
    }
    if (!closest || closest == closestIngredientSpot.Get()) {
        return;
    }
    // Remembered even when no flask is found below, so a flask put on this spot later is not
    // reported while the spot stays the winner.
    closestIngredientSpot = closest;
    Ingredient* ingredient = nullptr;
    for (size_t i = 0; i < closest->childCount() && !ingredient; ++i) {
        ingredient = closest->GetChild(i)->GetComponent<Ingredient>();
    }
    if (ingredient) {
        OnClosestIngredientChanged.Invoke(*ingredient);
    }
}

}  // namespace splice
