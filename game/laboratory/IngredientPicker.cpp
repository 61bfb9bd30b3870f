/*
 * Turns taps on the carousel into flask picks. A tap point becomes a ray, the ray a flask, and
 * CheckForPickIngredient applies the tutorial's order before PickIngredient calls the flask's own
 * Pick. Flasks on distant spots go through an event whose listener receives the pick as a
 * continuation. The last chosen flask is remembered, so that the next choice or a drag over the
 * carousel can send it home. Launch supplies the ordered flask list that the tutorial check relies
 * on.
 */
#include "game/laboratory/IngredientPicker.hpp"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Ray.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/laboratory/Laboratory.hpp"

namespace splice {

namespace {

// Null when there is no screen manager or no tutorial screen; callers then skip the visuals but
// still update their own state.
TutorialsScreen* Tutorials() {
    UIScreens* screens = UIScreens::Instance();
    return screens ? screens->GetElement<TutorialsScreen>() : nullptr;
}

}  // namespace

// Both hints must be done: with only the tap flag set, picks are still held to the tutorial's
// order.
bool IngredientPicker::IsTutorialShowed() {
    const PlayerData::Tutorial& flags = PlayerData::Instance().tutorials.Value();
    return flags.tapIngredientShowed && flags.swipeIngredientsShowed;
}

void IngredientPicker::OnEnable() {
    // The finger's last point, for a tap reported after the finger data is gone.
    downId_ = InputHandler::OnStartHold.Subscribe(
        [this](const engine::PointerEventData& data) { lastPointer_ = data.position; });
    dragId_ = InputHandler::OnDragEvent.Subscribe(
        [this](const engine::PointerEventData& data) { lastPointer_ = data.position; });
}

void IngredientPicker::OnDisable() {
    InputHandler::OnStartHold.Unsubscribe(downId_);
    InputHandler::OnDragEvent.Unsubscribe(dragId_);
    downId_ = dragId_ = 0;
}

// Fills the cached laboratory early, because StopInjectorDraw reads it without refreshing it.
void IngredientPicker::Start() {
    CurrentLaboratory();
}

// Refreshes the cache from the runtime. With no runtime the previous reference is kept, so the
// result can be older than the call.
Laboratory* IngredientPicker::CurrentLaboratory() {
    if (Runtime* runtime = Runtime::Instance()) {
        laboratory = runtime->Laboratory();
    }
    return laboratory.Get();
}

// The order of the list matters: during the tutorial, entry n is the only flask accepted after n
// counted picks. An empty list is refused and the earlier one stays in use.
void IngredientPicker::Launch(const std::vector<Ingredient*>& ingredients) {
    if (ingredients.empty()) {
        engine::Log::Error("No ingredients to pick.");
        return;
    }
    CurrentLaboratory();
    pickableIngredients.assign(ingredients.begin(), ingredients.end());
    if (!PlayerData::Instance().tutorials.Value().tapIngredientShowed) {
        ActivateTapTutorial();
    }
}

void IngredientPicker::OnTapSwiperHandler() {
    const glm::vec2 point = InputHandler::data ? InputHandler::data->position : lastPointer_;
    CheckForPickIngredient(point);
}

// Drags elsewhere on the screen leave the pour and the chosen flask alone. The draw is stopped
// before the flask is asked to go home.
void IngredientPicker::OnBeginDragOverSwiperHandler(bool isOverSwiper) {
    if (!isOverSwiper) {
        return;
    }
    StopInjectorDraw();
    if (Ingredient* picked = pickedIngredient.Get()) {
        picked->Hide();
    }
}

void IngredientPicker::StopInjectorDraw() const {
    if (!Injector::isActive) {
        return;
    }
    if (Laboratory* lab = laboratory.Get()) {
        if (Injector* injector = lab->Injector()) {
            injector->StopTakeLiquid();
        }
    }
}

Ingredient* IngredientPicker::FindIngredientAt(const glm::vec2& screenPoint) const {
    // Points outside the screen are dropped before a ray is built; the edges themselves still
    // count as inside.
    if (screenPoint.x < 0.0f || screenPoint.y < 0.0f ||
        screenPoint.x > static_cast<float>(engine::Screen::width()) ||
        screenPoint.y > static_cast<float>(engine::Screen::height())) {
        return nullptr;
    }
    engine::Camera* camera = engine::Camera::main(*world());
    if (!camera) {
        return nullptr;
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // Triggers are ignored, so an invisible trigger volume in front of a flask does not swallow
    // the tap. The nearest solid collider may be something else, and then the tap finds no flask.
    const auto hit =
        engine::Physics::Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                 engine::kAllLayers, engine::QueryTriggerInteraction::Ignore);
    if (!hit || !hit->collider) {
        return nullptr;
    }
    // The collider may sit on a child of the flask, so the search goes up through the parents.
    return hit->collider->gameObject()->GetComponentInParent<Ingredient>();
}

void IngredientPicker::CheckForPickIngredient(const glm::vec2& screenPoint) {
    Ingredient* hitIngredient = FindIngredientAt(screenPoint);
    if (!hitIngredient) {
        return;
    }
    CurrentLaboratory();
    // Stops a running draw as soon as any flask is hit, even one the tutorial check below then
    // refuses. A tap that misses every flask has already returned and leaves the draw running.
    StopInjectorDraw();

    // With no counted picks only pickableIngredients[0] is accepted, after one only entry 1. A
    // count past the end of the list accepts nothing, and TutorialBlock can refuse even the right
    // flask.
    if (!IsTutorialShowed()) {
        const int index = CountOfPickedIngredient;
        const bool allowed = index >= 0 &&
                             static_cast<size_t>(index) < pickableIngredients.size() &&
                             pickableIngredients[static_cast<size_t>(index)] == hitIngredient;
        if (!allowed || (TutorialBlock && TutorialBlock())) {
            return;
        }
    }

    // The earlier flask is sent home before the new one is picked, since a pick can set the lock
    // that makes Hide do nothing.
    if (Ingredient* previous = pickedIngredient.Get()) {
        previous->Hide();
    }
    pickedIngredient = hitIngredient;

    engine::Transform* spot = hitIngredient->transform()->parent();
    // The distance is measured on the parent spot, not the flask, because the flask's own local
    // position changes while it moves.
    if (spot && glm::length(spot->localPosition()) > kRemoteSpotDistance) {
        const engine::Ref<Ingredient> target(hitIngredient);
        const engine::Ref<IngredientPicker> self(this);
        // The pick waits until a listener runs this continuation; until then the flask is only
        // remembered as chosen. Both references are resolved again at that moment, as either
        // object may have gone.
        OnPickRemoteIngredient.Invoke(*hitIngredient, [self, target] {
            if (IngredientPicker* picker = self.Get()) {
                if (Ingredient* flask = target.Get()) {
                    picker->PickIngredient(*flask);
                }
            }
        });
    } else {
        PickIngredient(*hitIngredient);
    }
}

void IngredientPicker::PickIngredient(Ingredient& hitIngredient) {
    hitIngredient.Pick();
    // The fortune flask stands first from level 2 on, so a tap hint shown there (a player whose
    // hint flags were lost) points at it; its wheel injects the prize, and the hint must end as
    // for an open flask or it would block every swipe after.
    const auto type = hitIngredient.ingredientType();
    if (type == Ingredient::IngredientType::Open || type == Ingredient::IngredientType::Fortune) {
        // The first counted pick passes false and only hides the hint; the count then becomes 1.
        // The second passes true and saves both flags, which ends the fixed order.
        DeactivateTapTutorial(CountOfPickedIngredient > 0);
        CountOfPickedIngredient += 1;
    }
}

// IsTapTutorial is set even when no tutorial screen exists, so the flag does not depend on the
// hint being visible.
void IngredientPicker::ActivateTapTutorial() {
    if (PlayerData::Instance().tutorials.Value().tapIngredientShowed) {
        return;
    }
    IsTapTutorial = true;
    if (TutorialsScreen* tutorials = Tutorials()) {
        tutorials->ShowTutorial<TapOnIngredientTutorialScreen>(false);
    }
}

// Each flag is written only if still unset, so the player data is not modified without need.
// Hiding the hint happens in either case.
void IngredientPicker::DeactivateTapTutorial(bool updatePlayerData) {
    IsTapTutorial = false;
    if (updatePlayerData) {
        auto& tutorials = PlayerData::Instance().tutorials;
        if (!tutorials.Value().tapIngredientShowed) {
            tutorials.Modify([](PlayerData::Tutorial& flags) { flags.tapIngredientShowed = true; });
        }
        if (!tutorials.Value().swipeIngredientsShowed) {
            tutorials.Modify(
                [](PlayerData::Tutorial& flags) { flags.swipeIngredientsShowed = true; });
        }
    }
    if (TutorialsScreen* tutorials = Tutorials()) {
        tutorials->HideTutorial<TapOnIngredientTutorialScreen>(false);
    }
}

// Forgets the flask without hiding it, so the next tap or drag will not send it home.
void IngredientPicker::RemovePickedIngredient() {
    pickedIngredient = nullptr;
}

}  // namespace splice
