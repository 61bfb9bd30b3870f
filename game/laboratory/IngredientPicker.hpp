#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"

namespace splice {

class Ingredient;
class Laboratory;

// Finds the flask under a tap and picks it, and runs the tap tutorial.
//
// A tap casts a ray from the main camera through the finger (the point must lie on the screen;
// trigger volumes are ignored); the first collider hit must belong to a flask. An injector draw
// under way stops. Until both the tap and swipe tutorial flags are saved only the flask at index
// CountOfPickedIngredient of the launched list may be picked, and only while TutorialBlock does
// not answer true. The flask picked before goes home; a flask off the carousel's centre (its
// spot further than 0.1 from it) is first scrolled there by whoever listens to
// OnPickRemoteIngredient, which runs the given action when done. Every open flask picked counts
// one; the second one saves both tutorial flags (the first only hides the hint).
class IngredientPicker : public engine::Component {
public:
    static constexpr float kRemoteSpotDistance = 0.1f;

    // Asked during the tap tutorial: true blocks picking.
    std::function<bool()> TutorialBlock;
    // The tapped flask is off-centre: scroll it to the centre, then run the action.
    engine::Event<Ingredient&, std::function<void()>> OnPickRemoteIngredient;

    int CountOfPickedIngredient = 0;
    bool IsTapTutorial = false;

    IngredientPicker() { receivesTicks_ = false; }

    // Both the tap and the swipe tutorial flags are saved.
    static bool IsTutorialShowed();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Takes the flasks to pick from (an empty list is an error and changes nothing).
    void Launch(const std::vector<Ingredient*>& ingredients);
    void OnTapSwiperHandler();
    void OnBeginDragOverSwiperHandler(bool isOverSwiper);
    void ActivateTapTutorial();
    void DeactivateTapTutorial(bool updatePlayerData);
    void RemovePickedIngredient();
    Ingredient* LastPickedIngredient() const { return pickedIngredient.Get(); }

    // The tap at a screen point (pixels, origin bottom-left).
    void CheckForPickIngredient(const glm::vec2& screenPoint);
    void PickIngredient(Ingredient& hitIngredient);
    const std::vector<engine::Ref<Ingredient>>& PickableIngredients() const {
        return pickableIngredients;
    }

private:
    Ingredient* FindIngredientAt(const glm::vec2& screenPoint) const;
    void StopInjectorDraw() const;
    Laboratory* CurrentLaboratory();

    engine::Ref<Ingredient> pickedIngredient;
    engine::Ref<splice::Laboratory> laboratory;
    std::vector<engine::Ref<Ingredient>> pickableIngredients;
    glm::vec2 lastPointer_{-1.0f};
    engine::SubscriptionId downId_ = 0;
    engine::SubscriptionId dragId_ = 0;
};

}  // namespace splice
