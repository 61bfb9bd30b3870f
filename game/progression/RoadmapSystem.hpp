#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/events/Event.hpp"
#include "engine/math/Types.hpp"
#include "game/data/RoadDirection.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/flow/Singleton.hpp"
#include "game/progression/RoadEpicGene.hpp"

namespace splice {

class IRoadmapUser;
class IngredientData;
class RoadmapScreen;
class RunnerRoadmapScreen;
class TapOnScreenSideTutorialScreen;
class TutorialsScreen;
class WinCommand;

// The roadmap's keeper: records the turn taken at a course split, draws the stored turns on the
// small roadmap during the race and on the large one in the win sequence, and raises
// OnRoadCompleted(ingredient, 1) when a walk reaches the end circle of an epic ingredient.
//
// The stored turns (PlayerData.roadDirections) are read in groups: S = amountOfStrokes turns
// make a walk, G = S + 1 end circles carry a group of epic ingredients, and P = S x G turns
// (12 with the defaults) use up a group. Drawing (InitializeRoadmap) shows the first group of
// epicIngredientDatas with an ingredient the player does not own yet (or the last full group
// when all are owned); the walks already completed in the turns' current group are drawn in
// colorOfOldRoad, the walk under way in colorOfCurrentRoad. Granting counts groups by turns
// instead: a walk completed on end circle w grants epicIngredientDatas[w + G x (turns / P)],
// nothing when that lies beyond the list.
//
// - At a split (OnLevelSplitRoadEnter): the small roadmap is drawn and shown at once, with the
//   tap-on-screen-side hint at once the first time, else (repeatTurorial) after
//   tutorialRepeatDelay seconds.
// - At the choice (OnLevelSelectRoad): the turn is kept as currentRoadDirection (not stored);
//   the small roadmap and the hint go, and the hint's flag is saved the first time.
// - When the win sequence begins with a turn kept, the large roadmap goes first among the win
//   widgets; once it is shown the turn is walked in colorOfUpgradeProgress, the OK button
//   opens when the branch is drawn, and after roadmapShowDuration the screen hides. A turn
//   that completes a walk raises OnRoadCompleted and is stored at once; otherwise it is stored
//   when the win sequence ends. Either way it is stored once.
// - A level without a split shows no roadmap and stores nothing; the turn of a level that is
//   not won (the next level loads without a win in between) is dropped, never stored.
//
// Stored turns other than Left and Right cannot be walked: they are left out of every drawing
// and count, with one warning, and the next store writes the list without them.
class RoadmapSystem : public EnabledEventListener<Singleton<RoadmapSystem>>,
                      public ILevelSelectRoad,
                      public ILevelSplitRoadEnter,
                      public ILevelBeginLoad {
public:
    engine::Event<IngredientData*, int> OnRoadCompleted;

    int amountOfStrokes = 3;
    float roadmapShowDuration = 2.0f;
    bool repeatTurorial = true;
    float tutorialRepeatDelay = 3.0f;
    std::vector<engine::Ref<IngredientData>> epicIngredientDatas;
    engine::Vec4 colorOfUpgradeProgress{1.0f, 0.82f, 0.25f, 1.0f};
    engine::Vec4 colorOfCurrentRoad{0.02f, 0.84f, 0.63f, 1.0f};
    engine::Vec4 colorOfOldRoad{0.56f, 0.79f, 0.9f, 1.0f};
    int amountOfEpicGenesOnRoad = 4;
    engine::RoutineHandle repeatRoutine;
    engine::Ref<RoadmapScreen> roadmapScreen;
    engine::Ref<RunnerRoadmapScreen> runnerRoadmapScreen;
    RoadDirection currentRoadDirection = RoadDirection::None;
    engine::Ref<WinCommand> winCommand;
    engine::Ref<TutorialsScreen> tutorialScreen;
    engine::Ref<TapOnScreenSideTutorialScreen> roadmapTutorialScreen;
    bool isDirectionSaved = false;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;

    // Draw the stored turns on the large roadmap, or on the current small one.
    void InitializeRoad();
    void InitializeRunnerRoad();
    void InitializeRoadmap(IRoadmapUser& user);

    void OnLevelSplitRoadEnter(PathSplit& pathSplit, Level& level) override;
    void OnLevelSelectRoad(Level& level, RoadDirection turn) override;
    void OnLevelBeginLoad(Level& level) override;

    // The stored turns that can be walked (Left and Right), in order.
    std::vector<RoadDirection> StoredTurns();
    // The genes of epicIngredientDatas in order, completed where the player owns the
    // ingredient, and the group of them the tree shows.
    std::vector<RoadEpicGene> EpicGenes() const;
    std::vector<RoadEpicGene> ShownGeneGroup() const;

protected:
    void Setup() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindCollaborators();
    // (Re)subscribes to the win command and the win roadmap; subscribing again replaces.
    void Subscribe();
    void OnRunWinCommand();
    void OnExitWinCommand();
    void OnWinRoadCompleted(int wayIndex);
    void SaveCurrentDirection();
    engine::Routine ProgressRoutine();
    engine::Routine RepeatTutorial();
    void HideTutorial();

    engine::Subscription winStart_;
    engine::Subscription winExit_;
    engine::Subscription roadCompleted_;
    engine::Subscription screenShowed_;
    engine::RoutineHandle progress_;
    bool turnWalked_ = false;
    bool warnedInvalidTurns_ = false;
};

}  // namespace splice
