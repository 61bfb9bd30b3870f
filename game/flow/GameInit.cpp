/*
 * Applies the stored sound settings, then runs the loading bar and the scene change side by side.
 * Update() moves fillValue every frame from the publisher kit's progress, and the SwitchScene()
 * routine waits on that same value, so the bar is not mere display: the main scene cannot appear
 * before it is full.
 */
#include "game/flow/GameInit.hpp"

#include <algorithm>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/LaunchTimer.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

void GameInit::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "loadingBar", loadingBar);
}

void GameInit::Start() {
    world()->time().SetTargetFrameRate(60);
    if (AudioManager* audio = AudioManager::Instance()) {
        const PlayerData::Settings& stored = PlayerData::Instance().settings.Value();
        audio->settings.ToggleSound(stored.isSoundEnable);
        audio->settings.ToggleMusic(stored.isMusicEnable);
    }
    LaunchTimer::StartTimer();
    StartRoutine(SwitchScene());
}

void GameInit::Update() {
    IOrvelKit& kit = Orvel::Kit();
    const float delta = world()->time().deltaTime();
    if (!kit.isInitialized()) {
        // Closes a share of the remaining gap equal to the frame time: at 0.2 with progress 0.8
        // and a frame of 1/60 s, the step is 0.01.
        fillValue = fillValue + (kit.initializedProgress() - fillValue) * delta;
    } else {
        // Once the kit is ready the bar gains 1.0 per second, so from 0.2 it needs 0.8 s to fill.
        fillValue += delta;
    }
    Fill(fillValue);
}

void GameInit::Fill(float value) {
    // The clamp makes the value stop at exactly 1, which is what the second wait in SwitchScene()
    // looks for.
    fillValue = std::clamp(value, 0.0f, 1.0f);
    if (engine::RectTransform* bar = loadingBar.Get()) {
        bar->anchorMin = {0.0f, 0.0f};
        bar->anchorMax = {fillValue, 1.0f};
    }
}

engine::Routine GameInit::SwitchScene() {
    Fill(0.2f);
    engine::AssetDatabase* database = engine::AssetDatabase::Current();
    if (!database) {
        engine::Log::Error("GameInit: no content is loaded; the main scene cannot be loaded");
        co_return;
    }
    async = engine::SceneLoader::Of(*world(), *database).LoadSceneAsync(MAIN_SCENE_NAME);
    // Keeps the loaded scene from taking over until both waits below have passed.
    async->allowSceneActivation = false;
    co_await engine::Wait::Until{[] { return Orvel::Kit().isInitialized(); }};
    co_await engine::Wait::Until{[this] { return engine::Mathf::Approximately(fillValue, 1.0f); }};
    async->allowSceneActivation = true;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->MusicStateUpdate(AudioStates::Menu, 1.0f);
    }
}

}  // namespace splice
