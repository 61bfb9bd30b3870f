#include "game/progression/RoadmapSystem.hpp"

#include <algorithm>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/Database.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/WinCommand.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/progression/Roadmap.hpp"
#include "game/progression/RoadmapElement.hpp"
#include "game/progression/RoadmapScreen.hpp"
#include "game/progression/RunnerRoadmapScreen.hpp"

namespace splice {
namespace {

bool Owns(const std::string& name) {
    const auto& items = PlayerData::Instance().items.Value();
    return std::any_of(items.begin(), items.end(),
                       [&name](const PlayerData::NewItem& item) { return item.name == name; });
}

bool Walkable(RoadDirection direction) {
    return direction == RoadDirection::Left || direction == RoadDirection::Right;
}

}  // namespace

void RoadmapSystem::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "amountOfStrokes", amountOfStrokes);
    engine::Field(v, "roadmapShowDuration", roadmapShowDuration);
    engine::Field(v, "repeatTurorial", repeatTurorial);
    engine::Field(v, "tutorialRepeatDelay", tutorialRepeatDelay);
    engine::Field(v, "epicIngredientDatas", epicIngredientDatas);
    engine::Field(v, "colorOfUpgradeProgress", colorOfUpgradeProgress);
    engine::Field(v, "colorOfCurrentRoad", colorOfCurrentRoad);
    engine::Field(v, "colorOfOldRoad", colorOfOldRoad);
}

// ---- set-up ----

void RoadmapSystem::Setup() {
    if (amountOfStrokes < 1 || amountOfStrokes > Roadmap::kMaxStrokes) {
        const int rows = std::clamp(amountOfStrokes, 1, Roadmap::kMaxStrokes);
        engine::Log::Error("RoadmapSystem: amountOfStrokes {0} is out of 1..{1}; using {2}",
                           amountOfStrokes, Roadmap::kMaxStrokes, rows);
        amountOfStrokes = rows;
    }
    amountOfEpicGenesOnRoad = amountOfStrokes + 1;
    FindCollaborators();
}

void RoadmapSystem::FindCollaborators() {
    engine::World* here = world();
    if (!here) {
        return;
    }
    // Looked up, never made: asking UIScreens for its instance in a world without one would
    // create an empty interface root.
    UIScreens* screens = here->FindObjectOfType<UIScreens>(true) ? UIScreens::Instance() : nullptr;
    if (screens) {
        if (!roadmapScreen) {
            roadmapScreen = screens->GetElement<RoadmapScreen>();
        }
        if (!runnerRoadmapScreen) {
            runnerRoadmapScreen = screens->GetElement<RunnerRoadmapScreen>();
        }
        if (!tutorialScreen) {
            tutorialScreen = screens->GetElement<TutorialsScreen>();
        }
    }
    if (!winCommand) {
        winCommand = here->FindObjectOfType<WinCommand>(true);
    }
    if (tutorialScreen && !roadmapTutorialScreen) {
        roadmapTutorialScreen = tutorialScreen->GetTutorialScreen<TapOnScreenSideTutorialScreen>();
    }
}

void RoadmapSystem::Start() {
    FindCollaborators();
    Subscribe();  // what set-up found too late for OnEnable
    if (auto* box = world()->FindObjectOfType<IngredientsBox>(true)) {
        epicIngredientDatas.assign(box->EpicIngredientDatas().begin(),
                                   box->EpicIngredientDatas().end());
    } else if (auto* database = Database::GetCollection<IngredientsDatabase>()) {
        epicIngredientDatas = database->EpicDatas();
    }
    if (static_cast<int>(epicIngredientDatas.size()) < amountOfEpicGenesOnRoad) {
        engine::Log::Warning(
            "RoadmapSystem: {0} epic ingredients for a tree of {1} end circles; the roadmap "
            "cannot show them",
            epicIngredientDatas.size(), amountOfEpicGenesOnRoad);
    }
}

void RoadmapSystem::OnEnable() {
    EnabledEventListener::OnEnable();
    Subscribe();
}

void RoadmapSystem::Subscribe() {
    if (WinCommand* win = winCommand.Get()) {
        winStart_ =
            engine::Subscription::To(win, win->OnRunWinCommand, [this] { OnRunWinCommand(); });
        winExit_ =
            engine::Subscription::To(win, win->OnExitWinCommand, [this] { OnExitWinCommand(); });
    }
    Roadmap* winRoadmap = roadmapScreen ? roadmapScreen->Roadmap() : nullptr;
    if (winRoadmap) {
        roadCompleted_ = engine::Subscription::To(winRoadmap, winRoadmap->OnRoadCompleted,
                                                  [this](int way) { OnWinRoadCompleted(way); });
    }
}

void RoadmapSystem::OnDisable() {
    winStart_.Reset();
    winExit_.Reset();
    roadCompleted_.Reset();
    screenShowed_.Reset();
    EnabledEventListener::OnDisable();
}

// ---- the stored turns and the genes ----

std::vector<RoadDirection> RoadmapSystem::StoredTurns() {
    const auto& stored = PlayerData::Instance().roadDirections.Value();
    std::vector<RoadDirection> turns;
    turns.reserve(stored.size());
    for (RoadDirection direction : stored) {
        if (Walkable(direction)) {
            turns.push_back(direction);
        }
    }
    if (turns.size() != stored.size() && !warnedInvalidTurns_) {
        warnedInvalidTurns_ = true;
        engine::Log::Warning(
            "RoadmapSystem: {0} stored road directions are neither Left nor Right; the roadmap "
            "leaves them out",
            stored.size() - turns.size());
    }
    return turns;
}

std::vector<RoadEpicGene> RoadmapSystem::EpicGenes() const {
    std::vector<RoadEpicGene> genes;
    genes.reserve(epicIngredientDatas.size());
    for (const auto& epic : epicIngredientDatas) {
        if (IngredientData* data = epic.Get()) {
            genes.emplace_back(data->sprite.Get(), data->outlineSprite.Get(), Owns(data->name()));
        } else {
            genes.emplace_back();
        }
    }
    return genes;
}

std::vector<RoadEpicGene> RoadmapSystem::ShownGeneGroup() const {
    const std::vector<RoadEpicGene> genes = EpicGenes();
    const size_t size = static_cast<size_t>(std::max(1, amountOfEpicGenesOnRoad));
    const size_t groups = genes.size() / size;
    if (groups == 0) {
        return {};
    }
    size_t chosen = groups - 1;
    for (size_t group = 0; group < groups; ++group) {
        const auto first = genes.begin() + static_cast<long>(group * size);
        if (std::any_of(first, first + static_cast<long>(size),
                        [](const RoadEpicGene& gene) { return !gene.isCompleted; })) {
            chosen = group;
            break;
        }
    }
    const auto first = genes.begin() + static_cast<long>(chosen * size);
    return {first, first + static_cast<long>(size)};
}

// ---- drawing ----

void RoadmapSystem::InitializeRoad() {
    FindCollaborators();
    if (roadmapScreen) {
        InitializeRoadmap(*roadmapScreen);
    }
}

void RoadmapSystem::InitializeRunnerRoad() {
    FindCollaborators();
    if (runnerRoadmapScreen) {
        InitializeRoadmap(*runnerRoadmapScreen);
    }
}

void RoadmapSystem::InitializeRoadmap(IRoadmapUser& user) {
    Roadmap* roadmap = user.Roadmap();
    if (!roadmap) {
        engine::Log::Error("RoadmapSystem: the roadmap screen has no Roadmap to draw on");
        return;
    }
    const size_t strokes = static_cast<size_t>(std::max(1, amountOfStrokes));
    const size_t perGroup = strokes * static_cast<size_t>(std::max(1, amountOfEpicGenesOnRoad));
    roadmap->MakeRoad(static_cast<int>(strokes));
    roadmap->InitializeEpicGenes(ShownGeneGroup());

    const std::vector<RoadDirection> turns = StoredTurns();
    const size_t skipped = perGroup * (turns.size() / perGroup);
    const size_t left = turns.size() - skipped;
    const size_t oldCount = strokes * (left / strokes);
    const auto oldBegin = turns.begin() + static_cast<long>(skipped);
    const auto currentBegin = oldBegin + static_cast<long>(oldCount);
    if (oldCount > 0) {
        roadmap->UpdateRoadmapProgressColor(std::vector<RoadDirection>(oldBegin, currentBegin),
                                            colorOfOldRoad, true, false);
    }
    if (currentBegin != turns.end()) {
        roadmap->UpdateRoadmapProgressColor(std::vector<RoadDirection>(currentBegin, turns.end()),
                                            colorOfCurrentRoad, false, true);
    }
}

// ---- the split ----

void RoadmapSystem::OnLevelSplitRoadEnter(PathSplit& /*pathSplit*/, Level& /*level*/) {
    FindCollaborators();
    if (RunnerRoadmapScreen* runner = runnerRoadmapScreen.Get()) {
        InitializeRoadmap(*runner);
        runner->Show(true);
    }
    StopRoutine(repeatRoutine);
    if (!PlayerData::Instance().tutorials.Value().tapScreenSideRoadmapShowed) {
        if (tutorialScreen) {
            tutorialScreen->ShowTutorial<TapOnScreenSideTutorialScreen>(false);
        }
    } else if (repeatTurorial) {
        repeatRoutine = StartRoutine(RepeatTutorial());
    }
}

engine::Routine RoadmapSystem::RepeatTutorial() {
    co_await engine::Wait::Seconds{tutorialRepeatDelay};
    if (tutorialScreen) {
        tutorialScreen->ShowTutorial<TapOnScreenSideTutorialScreen>(false);
    }
}

void RoadmapSystem::HideTutorial() {
    TapOnScreenSideTutorialScreen* hint = roadmapTutorialScreen.Get();
    if (tutorialScreen && hint && hint->IsShowing()) {
        tutorialScreen->HideTutorial<TapOnScreenSideTutorialScreen>(false);
    }
}

void RoadmapSystem::OnLevelSelectRoad(Level& /*level*/, RoadDirection turn) {
    StopRoutine(repeatRoutine);
    if (!Walkable(turn)) {
        engine::Log::Warning("RoadmapSystem: the turn {0} is neither Left nor Right; not kept",
                             static_cast<int>(turn));
        return;
    }
    currentRoadDirection = turn;
    isDirectionSaved = false;
    if (RunnerRoadmapScreen* runner = runnerRoadmapScreen.Get()) {
        runner->Hide(false);
    }
    HideTutorial();
    PlayerData& player = PlayerData::Instance();
    if (!player.tutorials.Value().tapScreenSideRoadmapShowed) {
        player.tutorials.Modify(
            [](PlayerData::Tutorial& flags) { flags.tapScreenSideRoadmapShowed = true; });
    }
}

void RoadmapSystem::OnLevelBeginLoad(Level& /*level*/) {
    // A turn still kept here belongs to a level that was not won: it is dropped.
    currentRoadDirection = RoadDirection::None;
    isDirectionSaved = false;
    StopRoutine(repeatRoutine);
    if (RunnerRoadmapScreen* runner = runnerRoadmapScreen.Get();
        runner && runner->gameObject()->activeSelf()) {
        runner->Hide(true);
    }
}

// ---- the win sequence ----

void RoadmapSystem::OnRunWinCommand() {
    if (currentRoadDirection == RoadDirection::None) {
        return;
    }
    turnWalked_ = false;
    RoadmapScreen* screen = roadmapScreen.Get();
    WinCommand* win = winCommand.Get();
    if (!screen || !win || !screen->Roadmap()) {
        engine::Log::Error("RoadmapSystem: no win roadmap to draw the turn on; it is stored");
        SaveCurrentDirection();
        return;
    }
    screenShowed_ = engine::Subscription::To(screen, screen->OnScreenShowed, [this] {
        if (!turnWalked_) {
            StopRoutine(progress_);
            progress_ = StartRoutine(ProgressRoutine());
        }
    });
    InitializeRoadmap(*screen);
    win->winScreenWidgets.insert(win->winScreenWidgets.begin(),
                                 engine::Ref<IWinScreenElement>(screen));
}

engine::Routine RoadmapSystem::ProgressRoutine() {
    turnWalked_ = true;
    engine::Ref<RoadmapScreen> screen = roadmapScreen;
    if (Roadmap* roadmap = screen ? screen->Roadmap() : nullptr;
        roadmap && currentRoadDirection != RoadDirection::None) {
        roadmap->UpdateRoadmapProgressColor(currentRoadDirection, colorOfUpgradeProgress, true,
                                            false, true);
    }
    const float drawn = RoadmapElement::kFillDuration;
    co_await engine::Wait::Seconds{drawn};
    if (screen) {
        screen->SetOkButtonAs(true);
    }
    co_await engine::Wait::Seconds{std::max(0.0f, roadmapShowDuration - drawn)};
    if (screen && screen->IsEvaluating()) {
        screen->Hide(false);
    }
}

void RoadmapSystem::OnWinRoadCompleted(int wayIndex) {
    if (currentRoadDirection == RoadDirection::None || isDirectionSaved) {
        return;
    }
    const int perGroup = std::max(1, amountOfStrokes) * std::max(1, amountOfEpicGenesOnRoad);
    const int turns = static_cast<int>(StoredTurns().size());
    const int index = wayIndex + amountOfEpicGenesOnRoad * (turns / perGroup);
    if (index >= 0 && index < static_cast<int>(epicIngredientDatas.size())) {
        if (IngredientData* ingredient = epicIngredientDatas[static_cast<size_t>(index)].Get()) {
            OnRoadCompleted.Invoke(ingredient, 1);
        }
    }
    SaveCurrentDirection();
}

void RoadmapSystem::OnExitWinCommand() {
    SaveCurrentDirection();
    currentRoadDirection = RoadDirection::None;
    screenShowed_.Reset();
    StopRoutine(progress_);
}

void RoadmapSystem::SaveCurrentDirection() {
    if (isDirectionSaved || !Walkable(currentRoadDirection)) {
        return;
    }
    std::vector<RoadDirection> turns = StoredTurns();
    turns.push_back(currentRoadDirection);
    PlayerData::Instance().roadDirections.SetValue(std::move(turns));
    isDirectionSaved = true;
}

}  // namespace splice
