/*
 * Turns the stored level number into a level definition, then builds that level in the world and
 * later destroys it. The choice runs from the database's containers to the one matching the remote
 * switch, and from there through LevelIndex to an entry in its list. Building replaces the level
 * held in currentLevel, the only handle through which it can be released again. Failures on the
 * way are logged and leave no current level, but the loading routine still runs to its end.
 */
#include "game/flow/LevelSystem.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/FreedMemory.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/data/Database.hpp"
#include "game/data/PlayerData.hpp"
#include "game/devtools/DebugTime.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

// Static, so the reference handed out by LevelsContainers() stays valid after the call.
const std::vector<splice::LevelsContainer>& NoContainers() {
    static const std::vector<splice::LevelsContainer> none;
    return none;
}

}  // namespace

void LevelSystem::Awake() {
    TakeLevelsContainers();
}

void LevelSystem::TakeLevelsContainers() {
    levelsContainers = Database::GetCollection<LevelsDatabase>();
}

const std::vector<splice::LevelsContainer>& LevelSystem::LevelsContainers() {
    // Lets callers ask before Awake has run or after the reference has gone empty.
    if (!levelsContainers) {
        TakeLevelsContainers();
    }
    return levelsContainers ? levelsContainers->Datas() : NoContainers();
}

// The result points into `containers`, so it holds only while that vector is unchanged. With
// versions 0 and 2 in the list, switch value 2 gives the second container and 6 falls back to the
// first.
const splice::LevelsContainer* LevelSystem::ChooseContainer(
    const std::vector<splice::LevelsContainer>& containers, int version) {
    for (const auto& container : containers) {
        if (static_cast<int>(container.version) == version) {
            return &container;
        }
    }
    return containers.empty() ? nullptr : &containers.front();
}

const splice::LevelsContainer* LevelSystem::LevelsContainer() {
    return ChooseContainer(LevelsContainers(), Orvel::gameConfig().levelsContainer);
}

int LevelSystem::LevelIndex(int levelNumber, int count, int repeatStartLevelNumber) {
    if (count <= 0) {
        return -1;
    }
    // Authored data keeps the repeat start inside the list; anything else is brought into it.
    const int repeatStart = std::clamp(repeatStartLevelNumber, 1, count);
    // Level numbers below 1 play the first level.
    const int index = std::max(levelNumber - 1, 0);
    if (index < count) {
        return index;
    }
    // With 5 levels and a repeat start of 3, the loop is 3 long. Level 6 has index 5 and gives 3 +
    // 0 % 3 - 1 = 2, the third level; level 8 gives 4, the last; level 9 is back at 2.
    const int cycle = count - repeatStart + 1;
    return repeatStart + (index - count) % cycle - 1;
}

LevelData* LevelSystem::CurrentLevelData() {
    const splice::LevelsContainer* container = LevelsContainer();
    if (!container) {
        engine::Log::Error(
            "LevelSystem: there is no levels container (is a LevelsDatabase in "
            "the Database's collection?)");
        return nullptr;
    }
    const int levelNumber = PlayerData::Instance().level.Value();
    const int index = LevelIndex(levelNumber, static_cast<int>(container->levels.size()),
                                 container->repeatStartLevelNumber);
    if (index < 0) {
        engine::Log::Error("LevelSystem: the levels container of version {0} has no level",
                           static_cast<int>(container->version));
        return nullptr;
    }
    LevelData* data = container->levels[static_cast<size_t>(index)].Get();
    if (!data) {
        engine::Log::Error("LevelSystem: level {0} of the container of version {1} is empty",
                           index + 1, static_cast<int>(container->version));
    }
    return data;
}

engine::Routine LevelSystem::InstantiateLevel(int levelNumber) {
    ReleaseCurrentLevel();
    co_await LevelAssetLoading(levelNumber);
}

engine::Routine LevelSystem::LevelAssetLoading(int /*levelNumber*/) {
    LevelData* data = CurrentLevelData();
    engine::AssetDatabase* database = engine::AssetDatabase::Current();
    // Without data none of the branches runs, since CurrentLevelData() has already logged the
    // reason.
    if (data && !data->levelTemplate) {
        engine::Log::Error("LevelSystem: level '{0}' has no levelTemplate", data->name());
    } else if (data && !database) {
        engine::Log::Error("LevelSystem: no asset database to build level '{0}' from",
                           data->name());
    } else if (data) {
        DebugTime timing(fmt::format("Level '{0}' built", data->name()));
        engine::GameObject* root = database->Instantiate(*data->levelTemplate, *world());
        timing.Dispose();
        splice::Level* level = root ? root->GetComponent<splice::Level>() : nullptr;
        // A root without a Level could not be reached through currentLevel later, so it is
        // destroyed here instead of staying in the scene.
        if (root && !level) {
            engine::Log::Error("LevelSystem: the root of level template '{0}' has no Level",
                               data->levelTemplate->name());
            world()->Destroy(*root);
        }
        currentLevel = level;
        engine::RenderSettings& settings = engine::RenderSettings::Of(*world());
        settings.fog = true;
        settings.fogColor = data->colorFog;
        settings.skybox = data->skybox;
    }
    // Destroy takes effect at the end of the frame, so the old level's memory can be handed back
    // only after this wait.
    co_await engine::Wait::NextFrame{};
    // The level before this one went at the end of the last frame.
    engine::ReleaseFreedMemory();
}

void LevelSystem::ReleaseCurrentLevel() {
    if (splice::Level* level = currentLevel.Get()) {
        world()->Destroy(*level->gameObject());
    }
    // Cleared at once, because the destroyed object lives until the frame ends and CurrentLevel()
    // must not return it meanwhile.
    currentLevel = nullptr;
}

}  // namespace splice
