/*
 * Changes which carousel of flasks is on show and passes signals between that carousel, the flask
 * picker and the box. LaunchSwiper finds the authored entry, hands out the flasks and lets
 * InitializeIngredientSwiper retire the former carousel, bring in the new one and wire it;
 * FinishShow then allows the next change. One set of subscription ids serves the carousel on show,
 * so the old one must be unwired before the new one is wired. The tutorials work by asking back:
 * the carousel asks whether swiping is blocked, the picker whether picking is.
 */
#include "game/laboratory/IngredientSelector.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/data/IngredientData.hpp"
#include "game/laboratory/ClosestIngredientCalculator.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientPicker.hpp"
#include "game/laboratory/IngredientSwiper.hpp"
#include "game/laboratory/Injector.hpp"

namespace splice {
namespace {

constexpr float kBoxMoveDuration = 0.3f;

const char* SwiperTypeName(IngredientSwiperType type) {
    switch (type) {
        case IngredientSwiperType::Common:
            return "Common";
        case IngredientSwiperType::Epic:
            return "Epic";
    }
    return "Unknown";
}

}  // namespace

void IngredientSelector::Swiper::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "swiperType", swiperType);
    engine::Field(v, "ingredientSwiper", ingredientSwiper);
    engine::Field(v, "delta", delta);
}

void IngredientSelector::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "swipers", swipers);
    engine::Field(v, "showDuration", showDuration);
    engine::Field(v, "hideDuration", hideDuration);
    engine::Field(v, "ingredientPicker", ingredientPicker);
    engine::Field(v, "closestIngredientCalculator", closestIngredientCalculator);
    engine::Field(v, "choosePoint", choosePoint);
    engine::Field(v, "injectingPoint", injectingPoint);
    engine::Field(v, "activeSwiperSpot", activeSwiperSpot);
    engine::Field(v, "inactiveSwiperSpots", inactiveSwiperSpots);
}

// An authored reference wins; otherwise the component on the same object is taken. Either may
// still be null, which the later code tests for.
void IngredientSelector::Awake() {
    if (!ingredientPicker) {
        ingredientPicker = GetComponent<splice::IngredientPicker>();
    }
    if (!closestIngredientCalculator) {
        closestIngredientCalculator = GetComponent<splice::ClosestIngredientCalculator>();
    }
    PlacePointsBesideBox();
}

void IngredientSelector::PlacePointsBesideBox() {
    engine::Transform* box = transform();
    for (engine::Transform* point : {choosePoint.Get(), injectingPoint.Get()}) {
        if (point && point->IsChildOf(*box)) {
            point->SetParent(box->parent(), true);
        }
    }
}

void IngredientSelector::OnEnable() {
    if (splice::IngredientPicker* picker = ingredientPicker.Get()) {
        pickRemote_ = picker->OnPickRemoteIngredient.Subscribe(
            [this](Ingredient& ingredient, std::function<void()> done) {
                OnPickRemoteIngredientHandler(ingredient, std::move(done));
            });
        picker->TutorialBlock = [this] { return PickTutorialBlockHandler(); };
    }
}

// Undoes OnEnable and the wiring of the shown carousel. isInShowProcess is cleared here because a
// show cut short may not reach the end of FinishShow, and a flag left set would make LaunchSwiper
// refuse later changes.
void IngredientSelector::OnDisable() {
    if (IngredientSwiper* active = activeIngredientSwiper.Get()) {
        Dispose(*active);
    }
    // Shown again later, the box starts with no carousel: the next launch shows one whatever
    // was shown before.
    activeIngredientSwiper = nullptr;
    activeSwiper = -1;
    isInShowProcess = false;
    showTween_.Kill();
    if (splice::IngredientPicker* picker = ingredientPicker.Get()) {
        picker->OnPickRemoteIngredient.Unsubscribe(pickRemote_);
        picker->TutorialBlock = nullptr;
    }
    pickRemote_ = 0;
}

bool IngredientSelector::LaunchSwiper(IngredientSwiperType swiperType,
                                      const std::vector<Ingredient*>& ingredients, bool immidiate) {
    if (isInShowProcess) {
        return false;
    }
    int entry = -1;
    for (size_t i = 0; i < swipers.size(); ++i) {
        if (swipers[i].swiperType == swiperType) {
            entry = static_cast<int>(i);
            break;
        }
    }
    // A missing type and the state with nothing shown are both -1. Without the test for a found
    // entry, a missing type would return quietly here instead of being logged below.
    if (entry >= 0 && entry == activeSwiper) {
        return false;
    }
    if (entry < 0 || !swipers[static_cast<size_t>(entry)].ingredientSwiper) {
        engine::Log::Error("Swiper of type {0} is not found.", SwiperTypeName(swiperType));
        return false;
    }
    if (splice::IngredientPicker* picker = ingredientPicker.Get()) {
        picker->Launch(ingredients);
    }
    // The picker gets the whole list, but the carousel gets only the flasks whose data names its
    // type; null flasks and flasks without data drop out.
    std::vector<Ingredient*> own;
    for (Ingredient* ingredient : ingredients) {
        if (ingredient && ingredient->IngredientData() &&
            ingredient->IngredientData()->SwiperType == swiperType) {
            own.push_back(ingredient);
        }
    }
    InitializeIngredientSwiper(entry, own, immidiate);
    MoveBoxToChoosePoint();
    return true;
}

void IngredientSelector::LaunchSelector(const std::vector<Ingredient*>& spawnedIngredients) {
    for (const Swiper& entry : swipers) {
        // An immediate change has nothing to wait for: the next one may follow at once.
        isInShowProcess = false;
        LaunchSwiper(entry.swiperType, spawnedIngredients, true);
    }
}

// Retires the carousel on show, then brings in the one at entry and makes it the active one. The
// caller must have checked entry and its carousel reference, since both are used here without a
// test.
void IngredientSelector::InitializeIngredientSwiper(int entry,
                                                    const std::vector<Ingredient*>& ingredients,
                                                    bool immidiate) {
    hideTweens_.resize(swipers.size());
    Swiper& shown = swipers[static_cast<size_t>(entry)];
    IngredientSwiper& swiper = *shown.ingredientSwiper;
    if (entry != activeSwiper) {
        isInShowProcess = true;
        if (IngredientSwiper* previous = activeIngredientSwiper.Get()) {
            const size_t previousEntry = static_cast<size_t>(activeSwiper);
            engine::Transform* park = InactiveSpot(swipers[previousEntry].swiperType);
            if (immidiate || !park) {
                Dispose(*previous);
            } else {
                // Cut off from the picker now; it leaves the screen, then goes to sleep.
                Unwire(*previous);
                previous->Block();
                // The slide ends after this call, when the carousel may be gone, so its completion
                // holds a Ref and looks the carousel up again.
                engine::Ref<IngredientSwiper> leaving(previous);
                hideTweens_[previousEntry] =
                    engine::Tweens::LocalMove(*previous->transform(),
                                              LocalTarget(*previous->transform(), *park),
                                              hideDuration)
                        .OnComplete([leaving] {
                            if (IngredientSwiper* s = leaving.Get()) {
                                s->UnBlock();
                                s->gameObject()->SetActive(false);
                            }
                        });
            }
        }
    }

    // Shown again while still leaving: it stays, and takes the finger again.
    if (engine::Tween& leaving = hideTweens_[static_cast<size_t>(entry)]; leaving.IsActive()) {
        // Left running, this slide would end by deactivating the carousel that is now being shown.
        // The carousel was blocked when it began to leave, so it is unblocked here rather than at
        // the slide's end.
        leaving.Kill();
        swiper.UnBlock();
    }
    engine::Transform& carousel = *swiper.transform();
    engine::Transform* park = InactiveSpot(shown.swiperType);
    engine::Transform* spot = activeSwiperSpot.Get();
    showTween_.Kill();
    if (spot) {
        if (immidiate || !park) {
            carousel.SetLocalPosition(LocalTarget(carousel, *spot));
        } else {
            // The slide starts from the parking spot wherever the carousel stood before, even if
            // it was caught halfway out.
            carousel.SetLocalPosition(LocalTarget(carousel, *park));
            showTween_ =
                engine::Tweens::LocalMove(carousel, LocalTarget(carousel, *spot), showDuration);
        }
    }

    swiper.gameObject()->SetActive(true);
    swiper.Launch(ingredients, shown.delta);
    swiper.UpdateTransforms();
    Subscribe(swiper);
    activeIngredientSwiper = &swiper;
    activeSwiper = entry;
    // Has to follow the carousel's Launch, which fills the list of spots handed over here.
    if (splice::ClosestIngredientCalculator* closest = closestIngredientCalculator.Get()) {
        closest->Launch(swiper.IngredientSpots());
    }

    // A routine left from an earlier show would clear isInShowProcess too soon for this one. On an
    // inactive object no routine is started, so the flag is cleared at once.
    StopRoutine(showRoutine_);
    if (gameObject()->activeInHierarchy()) {
        showRoutine_ = StartRoutine(FinishShow(showTween_));
    } else {
        isInShowProcess = false;
    }
}

// The tween is passed by value, so the waiting routine keeps its own handle when showTween_ is
// replaced. An immediate change has no running tween and waits only for the next frame.
engine::Routine IngredientSelector::FinishShow(engine::Tween showTween) {
    if (showTween.IsActive()) {
        co_await showTween.WaitForCompletion();
    }
    co_await engine::Wait::NextFrame{};
    isInShowProcess = false;
}

// Overwrites the ids in wiring_, so the previous carousel must have been unwired by now. The
// picker is looked up at each signal, so one that is gone is passed over.
void IngredientSelector::Subscribe(IngredientSwiper& swiper) {
    wiring_.beginDragSelector = swiper.OnBeginDragOverSwiper.Subscribe(
        [this](bool over) { OnBeginDragOverSwiperHandler(over); });
    wiring_.beginDragPicker = swiper.OnBeginDragOverSwiper.Subscribe([this](bool over) {
        if (splice::IngredientPicker* picker = ingredientPicker.Get()) {
            picker->OnBeginDragOverSwiperHandler(over);
        }
    });
    wiring_.tap = swiper.OnTapSwiper.Subscribe([this] {
        if (splice::IngredientPicker* picker = ingredientPicker.Get()) {
            picker->OnTapSwiperHandler();
        }
    });
    wiring_.endDrag = swiper.OnEndDragSwiper.Subscribe([this] { OnEndDragSwiperHandler(); });
    swiper.SwipeBlock = [this] { return BlockSwipe(); };
    swiper.OnTapTutorial = [this] { return OnTapTutorialHandler(); };
}

void IngredientSelector::Dispose(IngredientSwiper& swiper) {
    Unwire(swiper);
    swiper.gameObject()->SetActive(false);
}

// The ids belong to the carousel last given to Subscribe, so that is the one to pass here.
void IngredientSelector::Unwire(IngredientSwiper& swiper) {
    swiper.OnBeginDragOverSwiper.Unsubscribe(wiring_.beginDragSelector);
    swiper.OnBeginDragOverSwiper.Unsubscribe(wiring_.beginDragPicker);
    swiper.OnTapSwiper.Unsubscribe(wiring_.tap);
    swiper.OnEndDragSwiper.Unsubscribe(wiring_.endDrag);
    swiper.SwipeBlock = nullptr;
    swiper.OnTapTutorial = nullptr;
    wiring_ = {};
}

// A type past the end of the list gives null, and the caller then swaps the carousels without a
// slide.
engine::Transform* IngredientSelector::InactiveSpot(IngredientSwiperType type) const {
    const size_t index = static_cast<size_t>(type);
    return index < inactiveSwiperSpots.size() ? inactiveSwiperSpots[index].Get() : nullptr;
}

// With a parent at x = 1, unrotated and unscaled, a spot at world x = 3 gives local x = 2. A
// carousel without a parent takes the world position as it is.
glm::vec3 IngredientSelector::LocalTarget(const engine::Transform& carousel,
                                          const engine::Transform& spot) {
    const engine::Transform* parent = carousel.parent();
    return parent ? parent->InverseTransformPoint(spot.position()) : spot.position();
}

void IngredientSelector::MoveBoxToChoosePoint() {
    if (engine::Transform* point = choosePoint.Get()) {
        MoveBoxTo(*point);
    }
}

void IngredientSelector::MoveBoxToInjectingPoint() {
    if (engine::Transform* point = injectingPoint.Get()) {
        MoveBoxTo(*point);
    }
}

// The running move ends first, so that two tweens do not pull the box to different places. The
// point's position is read once, when the move starts.
void IngredientSelector::MoveBoxTo(engine::Transform& point) {
    boxTween_.Kill();
    boxTween_ = engine::Tweens::Move(*transform(), point.position(), kBoxMoveDuration);
}

// A carousel places new spots at its spacing times SpawnIndex, so zero makes its next row start
// from x = 0 again.
void IngredientSelector::ClearSwipersSpawnIndexes() {
    for (Swiper& entry : swipers) {
        if (IngredientSwiper* swiper = entry.ingredientSwiper.Get()) {
            swiper->SpawnIndex = 0;
        }
    }
}

void IngredientSelector::RemovePickedIngredient() {
    if (splice::IngredientPicker* picker = ingredientPicker.Get()) {
        picker->RemovePickedIngredient();
    }
}

void IngredientSelector::OnBeginDragOverSwiperHandler(bool isOverSwiper) {
    if (isOverSwiper) {
        MoveBoxToChoosePoint();
    } else {
        MoveBoxToInjectingPoint();
    }
}

void IngredientSelector::OnEndDragSwiperHandler() {
    MoveBoxToChoosePoint();
}

// The picker leaves the rest of its pick to OnComplete, so with no carousel to scroll the action
// runs at once instead of being dropped.
void IngredientSelector::OnPickRemoteIngredientHandler(Ingredient& remoteIngredient,
                                                       std::function<void()> OnComplete) {
    if (IngredientSwiper* active = activeIngredientSwiper.Get()) {
        active->MoveIngredientToView(remoteIngredient, std::move(OnComplete));
    } else if (OnComplete) {
        OnComplete();
    }
}

// The carousel asks this every frame and at each drag event, so nothing has to be reset when a
// condition ends.
bool IngredientSelector::BlockSwipe() const {
    const splice::IngredientPicker* picker = ingredientPicker.Get();
    return Injector::isBlockTouch || Ingredient::isPicked || (picker && picker->IsTapTutorial);
}

// The counterpart of BlockSwipe: the swipe tutorial holds back picking, just as the tap tutorial
// holds back swiping.
bool IngredientSelector::PickTutorialBlockHandler() const {
    const IngredientSwiper* active = activeIngredientSwiper.Get();
    return active && active->IsSwipeTutorial;
}

// The carousel calls this when the tutorial swipe succeeds and uses the result as the index of the
// flask to centre. After one counted pick it is 1, the second flask; without a picker it is 0, the
// first.
int IngredientSelector::OnTapTutorialHandler() {
    splice::IngredientPicker* picker = ingredientPicker.Get();
    if (!picker) {
        return 0;
    }
    picker->ActivateTapTutorial();
    return picker->CountOfPickedIngredient;
}

}  // namespace splice
