/*
 * Prepares the laboratory for a level and shows or hides its pieces. Setup records the turntable's
 * starting rotation and hides the room; Initialize later resets the box and turntable, shows the
 * room and fills the box from the current level's data. Most scene references may be unset, and
 * the helpers below turn a missing one into a no-op. A separate pair of switches hides the tagged
 * objects and recolours the main camera, with laboratoryOff_ keeping them in step.
 */
#include "game/laboratory/Laboratory.hpp"

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAbilityScreen.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/PlayerSpot.hpp"

namespace splice {

namespace {

constexpr std::string_view kDebugOffTag = "debugOff";

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Gives null for an unset reference, which SetActive accepts, so the show and hide methods need no
// checks of their own.
template <typename T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
    return component ? component->gameObject() : nullptr;
}

// Walks depth first through all descendants but never tests the starting object itself. Children
// that are untagged or inactive are still searched, so a tagged object below them is found. With
// activeOnly set, an object's own active flag decides, not that of its parents.
void CollectTagged(engine::GameObject& object, std::vector<engine::GameObject*>& out,
                   bool activeOnly) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        engine::GameObject& child = *object.Child(i);
        if (child.CompareTag(kDebugOffTag) && (!activeOnly || child.activeSelf())) {
            out.push_back(&child);
        }
        CollectTagged(child, out, activeOnly);
    }
}

}  // namespace

void Laboratory::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "cameraView", cameraView);
    engine::Field(v, "environment", environment);
    engine::Field(v, "playerSpot", playerSpot);
    engine::Field(v, "injectorPoint", injectorPoint);
    engine::Field(v, "skybox", skybox);
    engine::Field(v, "ingredientsBox", ingredientsBox);
    engine::Field(v, "injector", injector);
    engine::Field(v, "abilityScreen", abilityScreen);
    engine::Field(v, "showAds", showAds);
}

void Laboratory::Setup() {
    if (playerSpot) {
        // Must be taken before anything turns the spot, since ResetSpotRotation returns to this
        // value at each Initialize.
        startSpotRotation = playerSpot->transform()->rotation();
    }
    HideEnvironment();
}

void Laboratory::Initialize() {
    useAbilityScreen = static_cast<bool>(abilityScreen);
    ingredientSelector =
        ingredientsBox ? ingredientsBox->GetComponent<splice::IngredientSelector>() : nullptr;
    // The box is reset before LaunchIngredients fills it again; the other order would reset the
    // new ingredients.
    if (ingredientsBox) {
        ingredientsBox->ResetState();
    }
    ResetSpotRotation();
    ShowEnvironment();
    LaunchIngredients();
    ShowPlayerSpot();
}

void Laboratory::ShowEnvironment() {
    SetActive(environment.Get(), true);
    // The skybox is replaced only when one is assigned; otherwise the current one stays.
    // HideEnvironment does not put the earlier skybox back.
    if (auto* settings = engine::RenderSettings::Find(*world()); settings && skybox) {
        settings->skybox = skybox;
    }
}

void Laboratory::HideEnvironment() {
    SetActive(environment.Get(), false);
}
void Laboratory::ShowIngredientsBox() {
    SetActive(ObjectOf(ingredientsBox), true);
}
void Laboratory::HideIngredientsBox() {
    SetActive(ObjectOf(ingredientsBox), false);
}
void Laboratory::ShowPlayerSpot() {
    SetActive(ObjectOf(playerSpot), true);
}
void Laboratory::HidePlayerSpot() {
    SetActive(ObjectOf(playerSpot), false);
}

void Laboratory::ResetSpotRotation() {
    if (playerSpot) {
        playerSpot->transform()->SetRotation(startSpotRotation);
    }
}

engine::Transform* Laboratory::PlayerSpotTransform() const {
    return playerSpot ? playerSpot->transform() : nullptr;
}

void Laboratory::LaunchIngredients() {
    ShowIngredientsBox();
    if (!ingredientsBox) {
        return;
    }
    splice::LevelSystem* levels =
        Runtime::Instance() ? Runtime::Instance()->LevelSystem() : nullptr;
    const LevelData* level = levels ? levels->CurrentLevelData() : nullptr;
    // With no runtime, level system or level data the box is still called, with an empty list, so
    // it gets the same call in every case.
    ingredientsBox->SpawnIngredients(level ? level->levelIngredients
                                           : std::vector<LevelIngredient>{});
}

void Laboratory::OnAds() {
    // The flag changes before the box is told, so a box that asks ShowAds during the call gets the
    // new value.
    showAds = true;
    if (ingredientsBox) {
        ingredientsBox->SetOpenedIngredientsAsRewardOrInter();
    }
}

void Laboratory::OffAds() {
    showAds = false;
    if (ingredientsBox) {
        ingredientsBox->SetOpenedIngredientsAsRewardOrInter();
    }
}

void Laboratory::OffLabaratory() {
    if (laboratoryOff_) {
        return;  // a second switch-off would save the green as the colour to restore
    }
    laboratoryOff_ = true;
    std::vector<engine::GameObject*> tagged;
    CollectTagged(*gameObject(), tagged, /*activeOnly=*/true);
    for (engine::GameObject* object : tagged) {
        object->SetActive(false);
    }
    if (engine::Camera* camera = engine::Camera::main(*world())) {
        // The colour is saved before green overwrites it; OnLabaratory puts it back.
        defaultCameraColor = camera->backgroundColor;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f);
    }
}

void Laboratory::OnLabaratory() {
    if (!laboratoryOff_) {
        return;
    }
    laboratoryOff_ = false;
    std::vector<engine::GameObject*> tagged;
    // The objects to bring back are inactive by now, so the active-only filter would miss them.
    CollectTagged(*gameObject(), tagged, /*activeOnly=*/false);
    for (engine::GameObject* object : tagged) {
        object->SetActive(true);
    }
    if (engine::Camera* camera = engine::Camera::main(*world())) {
        // Only the colour was saved, so the clear mode is set to Skybox outright, whatever it was
        // before.
        camera->clearFlags = engine::CameraClearFlags::Skybox;
        camera->backgroundColor = defaultCameraColor;
    }
}

}  // namespace splice

namespace splice {

// Just stores the reference; passing null clears it.
void Laboratory::SetupDummy(splice::Dummy* player) {
    dummy = player;
}

}  // namespace splice
