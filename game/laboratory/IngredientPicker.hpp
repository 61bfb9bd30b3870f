#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"

namespace splice {

class Ingredient;

// Finds the flask under a tap and picks it; runs the tap tutorial. CONTRACT HEADER: the owner
// of the flasks fills in the rest; these operations keep their signatures.
class IngredientPicker : public engine::Component {
public:
    // Asked during the tap tutorial: true blocks picking.
    std::function<bool()> TutorialBlock;
    // The tapped flask is off-centre: scroll it to the centre, then run the action.
    engine::Event<Ingredient&, std::function<void()>> OnPickRemoteIngredient;

    int CountOfPickedIngredient = 0;
    bool IsTapTutorial = false;

    // Both the tap and the swipe tutorial flags are saved.
    static bool IsTutorialShowed() { return false; }

    void Launch(const std::vector<Ingredient*>& ingredients) { (void)ingredients; }
    void OnTapSwiperHandler() {}
    void OnBeginDragOverSwiperHandler(bool isOverSwiper) { (void)isOverSwiper; }
    void ActivateTapTutorial() {}
    void DeactivateTapTutorial(bool updatePlayerData) { (void)updatePlayerData; }
    void RemovePickedIngredient() {}
    Ingredient* LastPickedIngredient() const { return nullptr; }
};

}  // namespace splice
