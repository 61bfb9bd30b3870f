#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/data/IngredientSwiperType.hpp"

namespace engine {
class Transform;
}

namespace splice {

class ClosestIngredientCalculator;
class Ingredient;
class IngredientPicker;
class IngredientSwiper;

// Shows one carousel at a time, slides them in and out, moves the box between its choose and
// injecting points and wires the active carousel to the picker.
//
// A change (LaunchSwiper) parks the shown carousel at inactiveSwiperSpots[its type] over
// hideDuration and slides the new one from its own parking spot to activeSwiperSpot over
// showDuration (or swaps them at once); until the slide is done and one frame has passed
// further changes are refused. The box's choose and injecting points are authored among the
// box's children and moved beside the box on awake, so that they stay put while it moves.
class IngredientSelector : public engine::Component {
public:
    struct Swiper {
        IngredientSwiperType swiperType = IngredientSwiperType::Common;
        engine::Ref<IngredientSwiper> ingredientSwiper;
        float delta = 0.3f;

        void VisitFields(engine::FieldVisitor& v);
    };

    // Authored.
    std::vector<Swiper> swipers;
    float showDuration = 0.2f;
    float hideDuration = 0.2f;
    engine::Ref<splice::IngredientPicker> ingredientPicker;
    engine::Ref<splice::ClosestIngredientCalculator> closestIngredientCalculator;
    engine::Ref<engine::Transform> choosePoint;
    engine::Ref<engine::Transform> injectingPoint;
    engine::Ref<engine::Transform> activeSwiperSpot;
    // Indexed by IngredientSwiperType.
    std::vector<engine::Ref<engine::Transform>> inactiveSwiperSpots;

    IngredientSelector() { receivesTicks_ = false; }

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows the carousel of that type with the flasks of `ingredients` that belong to it and
    // hands the whole list to the picker. False (and nothing changes) while a change runs or
    // when that carousel is already shown; false with an error when it is not authored.
    bool LaunchSwiper(IngredientSwiperType swiperType, const std::vector<Ingredient*>& ingredients,
                      bool immidiate);
    // Every carousel in turn, at once, each with its own flasks (the last one stays shown).
    void LaunchSelector(const std::vector<Ingredient*>& spawnedIngredients);
    void MoveBoxToChoosePoint();
    void MoveBoxToInjectingPoint();
    // Tweens the box's world position to the point's over 0.3 s.
    void MoveBoxTo(engine::Transform& point);
    void ClearSwipersSpawnIndexes();
    void RemovePickedIngredient();

    // Handlers wired to the active carousel and the picker.
    void OnBeginDragOverSwiperHandler(bool isOverSwiper);
    void OnEndDragSwiperHandler();
    void OnPickRemoteIngredientHandler(Ingredient& remoteIngredient,
                                       std::function<void()> OnComplete);
    bool BlockSwipe() const;
    bool PickTutorialBlockHandler() const;
    int OnTapTutorialHandler();

    splice::IngredientPicker* IngredientPicker() const { return ingredientPicker.Get(); }
    splice::ClosestIngredientCalculator* ClosestIngredientCalculator() const {
        return closestIngredientCalculator.Get();
    }
    IngredientSwiper* ActiveIngredientSwiper() const { return activeIngredientSwiper.Get(); }
    bool IsInShowProcess() const { return isInShowProcess; }

protected:
    bool isInShowProcess = false;
    engine::Ref<IngredientSwiper> activeIngredientSwiper;
    // Index into swipers, -1 while none is shown.
    int activeSwiper = -1;

private:
    struct Wiring {
        engine::SubscriptionId beginDragSelector = 0;
        engine::SubscriptionId beginDragPicker = 0;
        engine::SubscriptionId tap = 0;
        engine::SubscriptionId endDrag = 0;
    };

    void InitializeIngredientSwiper(int entry, const std::vector<Ingredient*>& ingredients,
                                    bool immidiate);
    engine::Routine FinishShow(engine::Tween showTween);
    void Subscribe(IngredientSwiper& swiper);
    // Unwire and deactivate.
    void Dispose(IngredientSwiper& swiper);
    void Unwire(IngredientSwiper& swiper);
    engine::Transform* InactiveSpot(IngredientSwiperType type) const;
    // The spot's world position in the carousel's parent space (the carousels slide with the
    // box even while it moves).
    static glm::vec3 LocalTarget(const engine::Transform& carousel, const engine::Transform& spot);
    void PlacePointsBesideBox();

    Wiring wiring_;
    engine::Tween boxTween_;
    engine::Tween showTween_;
    // Per entry of swipers: the running hide slide, killed when that carousel is shown again.
    std::vector<engine::Tween> hideTweens_;
    engine::RoutineHandle showRoutine_;
    engine::SubscriptionId pickRemote_ = 0;
};

}  // namespace splice
