#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelsContainer.hpp"

namespace splice {

// Maps the stored level number to a level definition of the container the remote switch
// `levelsContainer` picks, and builds and releases the level for the race.
class LevelSystem : public engine::Component {
public:
    LevelSystem() { receivesTicks_ = false; }

    // The level lists of the LevelsDatabase, fetched again when missing. Empty without one.
    const std::vector<splice::LevelsContainer>& LevelsContainers();
    // The first container whose version equals the switch, else the first; null when there is
    // no container at all.
    const splice::LevelsContainer* LevelsContainer();
    // The definition for the stored level number; null (with an error logged) when the chosen
    // container has no level.
    LevelData* CurrentLevelData();
    splice::Level* CurrentLevel() const { return currentLevel.Get(); }
    void SetCurrentLevel(splice::Level* level) { currentLevel = level; }

    // The 0-based position in a list of `count` levels that the 1-based `levelNumber` plays:
    // the list in order, then from `repeatStartLevelNumber` to the end in a loop. -1 when the
    // list is empty.
    static int LevelIndex(int levelNumber, int count, int repeatStartLevelNumber);
    // The container for a switch value, as LevelsContainer() chooses it.
    static const splice::LevelsContainer* ChooseContainer(
        const std::vector<splice::LevelsContainer>& containers, int version);

    // Releases the current level, then builds the one CurrentLevelData() gives. The level is
    // always the stored level number's; `levelNumber` is passed on as it came.
    engine::Routine InstantiateLevel(int levelNumber);
    // Instantiates the level and dresses the scene for it (fog on in the level's colour, the
    // level's sky in the world's RenderSettings), then waits one frame.
    engine::Routine LevelAssetLoading(int levelNumber);
    // Destroys the instantiated level (at the end of the frame) and forgets it.
    void ReleaseCurrentLevel();

protected:
    void Awake() override;

private:
    void TakeLevelsContainers();

    engine::Ref<LevelsDatabase> levelsContainers;
    engine::Ref<splice::Level> currentLevel;
};

}  // namespace splice
