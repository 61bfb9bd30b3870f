#pragma once

#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/WinCommand.hpp"
#include "game/progression/Roadmap.hpp"
#include "game/progression/RoadmapElement.hpp"
#include "game/progression/RoadmapScreen.hpp"
#include "game/progression/RoadmapSystem.hpp"
#include "game/progression/RunnerRoadmapScreen.hpp"
#include "game/runner/PathSplit.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace roadmaptest {

// The authored roadmap on its own: the interface root with the two roadmap screens and the
// tutorials, a win command (driven by the test through its events), the scene's database and
// the authored RoadmapSystem, over a player record in memory. Needs the game's content as the
// current asset database (a ContentSuite).
class RoadmapRig {
public:
    explicit RoadmapRig(engine::KeyValueStore* store = nullptr)
        : player(store ? *store : ownStore) {
        engine::AssetDatabase& assets = *engine::AssetDatabase::Current();
        engine::GameObject& databaseObject = ui.world.CreateGameObject("Database");
        databaseObject.AddComponent<splice::Database>()->databaseCollection =
            assets.Find<splice::DatabaseCollection>("GameDatabase");
        for (const char* name : {"TutorialsScreen", "RunnerRoadmapScreen", "RoadmapScreen"}) {
            assets.Instantiate(*assets.FindTemplate(name), ui.world, &ui.canvasObject->transform());
        }
        screens = ui.canvasObject->AddComponent<splice::UIScreens>();
        engine::GameObject& winObject = ui.world.CreateGameObject("WinCommand");
        win = winObject.AddComponent<splice::WinCommand>();
        engine::GameObject& levelObject = ui.world.CreateGameObject("Level");
        level = levelObject.AddComponent<splice::Level>();
        split = ui.world.CreateGameObject("Split", &levelObject.transform())
                    .AddComponent<splice::PathSplit>();
        assets.Instantiate(*assets.FindTemplate("RoadmapSystem"), ui.world);
        system = splice::RoadmapSystem::Instance();
        winScreen = screens->GetElement<splice::RoadmapScreen>();
        runnerScreen = screens->GetElement<splice::RunnerRoadmapScreen>();
        tutorials = screens->GetElement<splice::TutorialsScreen>();
        hint = tutorials->GetTutorialScreen<splice::TapOnScreenSideTutorialScreen>();
        Run(0.05);
        system->OnRoadCompleted.Subscribe([this](splice::IngredientData* ingredient, int priority) {
            granted.push_back(ingredient ? ingredient->name() : "(null)");
            priorities.push_back(priority);
        });
    }

    void Run(double seconds) { ui.world.RunFor(seconds); }

    void StoreTurns(const std::vector<splice::RoadDirection>& turns) {
        player.data().roadDirections.SetValue(turns);
    }
    const std::vector<splice::RoadDirection>& Stored() {
        return player.data().roadDirections.Value();
    }
    void Own(const std::string& name) {
        player.data().items.Modify([&](auto& items) { items.emplace_back(name, false); });
    }

    // The player reaches the split and, `seconds` later, takes `turn`.
    void TakeTurn(splice::RoadDirection turn, double seconds = 2.0) {
        system->OnLevelSplitRoadEnter(*split, *level);
        Run(seconds);
        system->OnLevelSelectRoad(*level, turn);
        Run(0.5);
    }
    // The win sequence begins; the large roadmap shows (as the sequence would) when it was put
    // first among the widgets, and the sequence ends after `seconds`.
    void Win(double seconds = 4.0) {
        win->OnRunWinCommand.Invoke();
        if (!win->winScreenWidgets.empty() && win->winScreenWidgets.front().Get() == winScreen) {
            winScreen->Show(false);
        }
        Run(seconds);
        win->winScreenWidgets.clear();
        win->OnExitWinCommand.Invoke();
    }

    // The colour of a fork's branch fill (false: right) on a screen's roadmap, with its fill.
    static engine::Vec4 BranchColor(splice::Roadmap& roadmap, int row, int fork, bool left,
                                    float* fill = nullptr) {
        splice::RoadmapElement& element = *roadmap.roadStrokes[static_cast<size_t>(row)]
                                               ->strokeElements[static_cast<size_t>(fork)];
        engine::Image& image = left ? *element.leftFillImage : *element.rightFillImage;
        if (fill) {
            *fill = image.fillAmount;
        }
        return image.color;
    }

    engine::KeyValueStore ownStore = engine::KeyValueStore::InMemory();
    splice::ScopedPlayerData player;
    uitest::UiFixture ui;
    splice::UIScreens* screens = nullptr;
    splice::WinCommand* win = nullptr;
    splice::Level* level = nullptr;
    splice::PathSplit* split = nullptr;
    splice::RoadmapSystem* system = nullptr;
    splice::RoadmapScreen* winScreen = nullptr;
    splice::RunnerRoadmapScreen* runnerScreen = nullptr;
    splice::TutorialsScreen* tutorials = nullptr;
    splice::TapOnScreenSideTutorialScreen* hint = nullptr;
    std::vector<std::string> granted;
    std::vector<int> priorities;
};

}  // namespace roadmaptest
