#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/tween/Tween.hpp"
#include "game/laboratory/Injector.hpp"

namespace engine {
class Transform;
struct PointerEventData;
}  // namespace engine

namespace splice {

class Ingredient;

// One carousel of flasks that the player drags sideways. Every flask sits on its own spot (a
// child of the carousel); the spots lie `deltaOffset` apart on the carousel's local x axis and
// wrap around a circumference of 2 * xBorder once that is wider than the visible window.
// UpdateTransforms turns a spot's x into its look: flasks near the centre grow (scaleCurve)
// and come forward (zOffsetCurve x zMaxOffset; a negative zMaxOffset brings them toward a
// camera that looks along +z), flasks outside +-viewBorder are hidden.
//
// Input comes from the InputHandler's class-wide events while the carousel is enabled: a drag
// that begins with a ray through the finger hitting a collider in `swipeMask` starts a swipe;
// the smoothed horizontal drag delta (pixels per event) moves the spots by scrollSpeed per
// pixel per second; after the finger leaves the carousel glides, and once the glide falls
// below minDeltaToClamp it snaps the flask nearest the centre into the centre in 0.15 s. Until
// both the tap and the swipe tutorials are done the carousel does not follow the finger: a
// leftward drag during the swipe tutorial runs the tutorial's step instead. With the remote
// switch newIngredientInCenter on, Launch centres the newest flask, but only once those hints
// are done: until then the first flask stays in the middle, under the tap hint's hand.
class IngredientSwiper : public engine::Component {
public:
    // A drag that began over a carousel is under way (either carousel).
    inline static bool swiping = false;

    // While it answers true the carousel neither follows drags nor moves.
    std::function<bool()> SwipeBlock;
    engine::Event<bool> OnBeginDragOverSwiper;
    engine::Event<> OnEndDragSwiper;
    engine::Event<> OnTapSwiper;
    // Declared for listeners; the carousel never raises it.
    engine::Event<int> OnDragIngredients;
    // Asked by the swipe tutorial's step: the index of the flask to bring into view.
    std::function<int()> OnTapTutorial;

    // Authored.
    int swipeMask = 1 << 8;
    float viewBorder = 1.5f;
    float zMaxOffset = 1.0f;
    float scrollSpeed = 0.1f;
    engine::AnimationCurve scaleCurve;
    engine::AnimationCurve zOffsetCurve;
    float minScale = 0.3f;
    float maxScale = 1.0f;
    float deltaXSmoothToZero = 0.1f;
    float minDeltaToClamp = 0.5f;

    bool IsSwipeTutorial = false;
    int SpawnIndex = 0;

    // Both the tap and the swipe tutorial flags are saved.
    static bool IsTutorialShowed();

    void VisitFields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Puts the flasks on the carousel, one per spot, `delta` apart. Logs "No ingredients to
    // pick." and changes nothing when given none.
    void Launch(const std::vector<Ingredient*>& ingredients, float delta);
    // Wraps, scales, hides and offsets every spot, in that order.
    void UpdateTransforms();
    // Scrolls the flask's spot to the centre in 0.15 s, then runs OnComplete.
    void MoveIngredientToView(Ingredient& ingredient, std::function<void()> OnComplete);
    void MoveIngredientToViewImmediately(Ingredient& ingredient);
    // Centres the newest unlocked flask (the last stash entry marked new), else the first.
    void MoveToNewIngredient();
    void Block() { isBlocked = true; }
    void UnBlock() { isBlocked = false; }
    // Re-parents the flasks to the carousel itself.
    void UnParentIngredients(const std::vector<Ingredient*>& ingredients);
    void ActivateSwipeTutorial();
    // Hides the swipe tutorial; saves nothing (the picker saves both flags).
    void DeactivateSwipeTutorial(bool updatePlayerData);

    // Input, from the InputHandler's events (public so a test can drive them directly).
    void OnDiveHandler(bool down);
    void OnBeginDragHandler(const engine::PointerEventData& eventData);
    void OnDragHandler(const engine::PointerEventData& eventData);
    void OnEndDragHandler(const engine::PointerEventData& eventData);

    const std::vector<engine::Ref<engine::Transform>>& IngredientSpots() const {
        return ingredientSpots;
    }
    const std::vector<engine::Ref<Ingredient>>& PickableIngredients() const {
        return pickableIngredients;
    }
    float DeltaX() const { return deltaX; }
    float XBorder() const { return xBorder; }
    bool IsClamping() const { return clamping; }
    bool IsBlocked() const { return isBlocked; }

protected:
    std::vector<engine::Ref<engine::Transform>> ingredientSpots;
    std::vector<engine::Ref<Ingredient>> pickableIngredients;
    std::vector<engine::Tween> clampDeltaTweeners;
    float deltaX = 0.0f;
    float deltaXVel = 0.0f;
    bool clamping = false;
    float xBorder = 1.0f;
    float deltaOffset = 0.0f;
    bool isBlocked = false;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;

private:
    void CreateSpots(size_t count, float delta);
    void DestroySpots();
    void ReleaseSpotChildren();
    void DragIngredients();
    void ClampDeltaToView();
    // Tweens every spot's x by -offset over 0.15 s; the last tween's end runs OnComplete.
    void ShiftSpots(float offset, std::function<void()> OnComplete);
    void KillClampTweens();
    void ListenToInjector();
    void StopListeningToInjector();
    // x of the flask's spot, or nothing when the flask is not on this carousel.
    bool SpotX(const Ingredient& ingredient, float& x) const;

    inline static int enabledSwipers_ = 0;
    engine::Ref<Injector> hittedInjector_;
    engine::SubscriptionId bodyHitted_ = 0;
    engine::SubscriptionId dive_ = 0;
    engine::SubscriptionId beginDrag_ = 0;
    engine::SubscriptionId drag_ = 0;
    engine::SubscriptionId endDrag_ = 0;
};

}  // namespace splice
