#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"

namespace engine {
class Transform;
}

namespace splice {

class Ingredient;

// One carousel of flasks: drag, glide, snap and wrap. CONTRACT HEADER: the owner of the
// carousels fills in the rest; these operations keep their signatures.
class IngredientSwiper : public engine::Component {
public:
    // A drag that began over a carousel is under way (either carousel).
    inline static bool swiping = false;

    // While it answers true the carousel neither follows drags nor moves.
    std::function<bool()> SwipeBlock;
    engine::Event<bool> OnBeginDragOverSwiper;
    engine::Event<> OnEndDragSwiper;
    engine::Event<> OnTapSwiper;
    engine::Event<int> OnDragIngredients;
    // Asked by the swipe tutorial's step: the index of the flask to bring into view.
    std::function<int()> OnTapTutorial;

    bool IsSwipeTutorial = false;
    int SpawnIndex = 0;

    static bool IsTutorialShowed() { return false; }

    void Launch(const std::vector<Ingredient*>& ingredients, float delta) {
        (void)ingredients, (void)delta;
    }
    void UpdateTransforms() {}
    void MoveIngredientToView(Ingredient& ingredient, std::function<void()> OnComplete) {
        (void)ingredient, (void)OnComplete;
    }
    void MoveIngredientToViewImmediately(Ingredient& ingredient) { (void)ingredient; }
    void MoveToNewIngredient() {}
    void Block() {}
    void UnBlock() {}
    void ActivateSwipeTutorial() {}
    void DeactivateSwipeTutorial(bool updatePlayerData) { (void)updatePlayerData; }

    const std::vector<engine::Ref<engine::Transform>>& IngredientSpots() const {
        return ingredientSpots;
    }
    const std::vector<engine::Ref<Ingredient>>& PickableIngredients() const {
        return pickableIngredients;
    }

protected:
    std::vector<engine::Ref<engine::Transform>> ingredientSpots;
    std::vector<engine::Ref<Ingredient>> pickableIngredients;
};

}  // namespace splice
