/*
 * Runs the laboratory phase, from building the dummy's morph container to launching the race.
 * Execute() wires everything up; a finished injection then adds a morph to playerContainer, whose
 * callbacks drive the buttons, the flasks and the progress display. That display has two forms,
 * ability bars or road elements, chosen by the laboratory's UseAbilityScreen() and set up and torn
 * down separately. OnPlay() launches the race once per Execute(), and Stop() undoes the
 * subscriptions and hides the screens.
 */
#include "game/flow/LaunchLaboratoryCommand.hpp"

#include <algorithm>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/IngredientsSwitchWidget.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/UI/LevelRoadElementsWidget.hpp"
#include "game/UI/PopupMessage.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/Database.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/ResultPropertieBarInfluence.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAbilityScreen.hpp"
#include "game/dummy/Eye.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LaboratorySpotRotationCommand.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"
#include "game/laboratory/ClosestIngredientCalculator.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientSelectPanel.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/PlayerSpot.hpp"
#include "game/progression/FortuneWheelWidget.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

constexpr float kSwitchTweenSeconds = 0.2f;

// The state is a set of bits, so Done is recognised even when other bits are set with it.
bool Has(DummyContainerProcess state, DummyContainerProcess flag) {
    return (static_cast<int>(state) & static_cast<int>(flag)) != 0;
}

// Compares by identity, and a null morph is never found, so ingredients without a morph match
// nothing.
bool Contains(const DummyContainer::MorphList& list, const MorphData* morph) {
    return morph && std::any_of(list.begin(), list.end(),
                                [morph](const auto& entry) { return entry.Get() == morph; });
}

OrvelGameConfig& Config() {
    return Orvel::Kit().gameConfig();
}

template <typename T>
T* Element() {
    // Gives null when there is no UIScreens, so callers have to test the result.
    UIScreens* screens = UIScreens::Instance();
    return screens ? screens->GetElement<T>() : nullptr;
}

}  // namespace

// The subscriptions undo themselves as the members go.
LaunchLaboratoryCommand::~LaunchLaboratoryCommand() {
    // Stop() leaves the container alive; it is disposed here or by the next Execute().
    if (playerContainer) {
        playerContainer->Dispose();
    }
}

void LaunchLaboratoryCommand::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "coutOfUpgradesToOpenPlayButton", coutOfUpgradesToOpenPlayButton);
    engine::Field(v, "coutOfUpgradesToAutoStart", coutOfUpgradesToAutoStart);
}

int LaunchLaboratoryCommand::StoredLevel() const {
    return PlayerData::Instance().level.Value();
}

// Runs on each Execute(), so the references follow whatever the runtime and the screens hold at
// that moment. A missing collaborator is stored as null, and Execute() gives up only without the
// laboratory or the morph system; the rest are tested where they are used.
void LaunchLaboratoryCommand::LookUpCollaborators() {
    Runtime* runtime = Runtime::Instance();
    tutorialsScreen = Element<TutorialsScreen>();
    tapToPlayTutorial =
        tutorialsScreen ? tutorialsScreen->GetTutorialScreen<TapToPlayTutorialScreen>() : nullptr;
    fortuneWheelWidget = Element<FortuneWheelWidget>();
    morphsDatabase = Database::GetCollection<MorphsDatabase>();
    ingredientsSwitchWidget = Element<IngredientsSwitchWidget>();
    morphSystem = runtime ? runtime->GetSystem<MorphSystem>() : nullptr;
    laboratory = runtime ? runtime->Laboratory() : nullptr;
    laboratoryScreen = Element<LaboratoryScreen>();
    roadElementsWidget = Element<LevelRoadElementsWidget>();
}

void LaunchLaboratoryCommand::Execute(engine::Object* /*invoker*/) {
    // Stop() does not turn the fog back on, so a later phase that wants it has to do so itself.
    if (auto* settings = engine::RenderSettings::Find(*world())) {
        settings->fog = false;
    }
    gameObject()->SetActive(true);
    // Re-arms OnPlay(), which otherwise returns at once after the first launch.
    raceLaunched_ = false;

    Runtime* runtime = Runtime::Instance();
    splice::LevelSystem* levels = runtime ? runtime->LevelSystem() : nullptr;
    levelData = levels ? levels->CurrentLevelData() : nullptr;
    LookUpCollaborators();
    // Both are needed below without further tests. When both are missing, the message names the
    // Laboratory. At this point the command's object is already active, but nothing from this run
    // has been subscribed.
    if (!laboratory || !morphSystem) {
        engine::Log::Error("LaunchLaboratoryCommand: the scene has no {0}",
                           laboratory ? "MorphSystem" : "Laboratory");
        return;
    }

    // The old container goes before the new one is made, so the subscriptions below are made on a
    // fresh container and the handlers are not attached twice.
    DisposeContainer();
    playerContainer = std::make_unique<DummyContainer>(morphSystem.Get(), morphsDatabase.Get());
    Dummy* dummy = playerContainer->Dummy();
    if (dummy && laboratory->PlayerSpotTransform()) {
        dummy->transform()->SetParent(laboratory->PlayerSpotTransform(), false);
    }
    // The handlers are attached before SetupDummy() and the rest of the setup, so a change raised
    // by those steps already reaches them.
    playerContainer->OnChangeData.Subscribe(
        [this](DummyContainer& c, const MorphList& m) { PlayerContainerOnChangeData(c, m); });
    playerContainer->OnChangeState.Subscribe(
        [this](DummyContainer& c, DummyContainerProcess s) { PlayerContainerOnChangeState(c, s); });
    playerContainer->OnUndoMorph.Subscribe(
        [this](DummyContainer& c, const MorphList& restored, const MorphList& undone) {
            PlayerContainerOnUndoMorph(c, restored, undone);
        });
    laboratory->SetupDummy(dummy);

    if (laboratory->CameraView()) {
        if (Eye* eye = Eye::Instance()) {
            eye->DoCamera(*laboratory->CameraView(), 0.0f, false);
        }
    }

    laboratory->gameObject()->SetActive(true);
    laboratory->Initialize();
    Injector* injector = laboratory->Injector();
    if (injector) {
        injector->ResetState();
    }

    if (UIScreens* screens = UIScreens::Instance()) {
        screens->GoToScreen(TypeScreen::LABORATORY_SCREEN, false);
    }

    // Covers an Execute() that follows another without Stop() in between: subscriptions to an
    // injector or button that is no longer found must not linger.
    UnsubscribeInjectorAndButtons();
    if (injector) {
        onBodyHitted_ = engine::Subscription::To<splice::Injector, Ingredient&>(
            injector, injector->OnBodyHitted, [this](Ingredient& i) { OnBodyHitted(i); });
        onPick_ = engine::Subscription::To<splice::Injector, Ingredient&>(
            injector, injector->OnPick, [this](Ingredient& i) { InjectorOnPick(i); });
    }
    downGrade_.Reset();
    // Only the road display reacts to a downgraded morph this way; the ability bars are
    // recalculated from the container's full morph list instead.
    if (!laboratory->UseAbilityScreen()) {
        downGrade_ = engine::Subscription::To<splice::Laboratory, Ingredient&>(
            laboratory.Get(), laboratory->DownGradeMorph,
            [this](Ingredient& i) { NoCompleteRoadElement(i); });
    }
    if (laboratoryScreen) {
        if (ButtonPlayLaboratory* play = laboratoryScreen->ButtonPlay()) {
            onPlay_ = engine::Subscription::To<ButtonPlayLaboratory>(play, play->OnPlay,
                                                                     [this] { OnPlay(); });
        }
        if (ButtonResetLaboratory* reset = laboratoryScreen->UndoButton()) {
            onUndo_ = engine::Subscription::To<ButtonResetLaboratory>(reset, reset->OnUndo,
                                                                      [this] { OnUndoMoprh(); });
        }
    }

    // The turntable command finds the laboratory and its injector through Runtime on its own, so
    // nothing has to be handed over here.
    if (CommandInvoker* invoker = CommandInvoker::Instance()) {
        invoker->ExecuteCommand<LaboratorySpotRotationCommand>(this, false);
    }

    if (laboratory->UseAbilityScreen()) {
        // The bars have to exist before their callbacks are attached: the second call subscribes
        // to the elements that the first one has built.
        InitializeAbilityScreen();
        InitializePropertieBarsCallbacks();
    } else {
        InitializeRoadWidget();
    }

    // The level test comes first, so on level 1 the kit is not even asked about the rating popup.
    if (StoredLevel() > 1 && Orvel::Kit().showCustomRateAppPopup(0)) {
        if (auto* rateUs = Element<WidgetRateUs>()) {
            rateUs->Show(false);
        }
    }
    // Must come before InitializeIngredients(). This step selects the common tab as a default, and
    // InitializeIngredients() then picks the final tab, which may be the epic one.
    if (StoredLevel() > 1) {
        InitializeIngredientSwitch();
    }
    InitializeIngredients();

    wheelComplete_.Reset();
    if (fortuneWheelWidget) {
        wheelComplete_ = engine::Subscription::To<FortuneWheelWidget, FortuneStorable*>(
            fortuneWheelWidget.Get(), fortuneWheelWidget->OnFortuneWheelComplete,
            [this](FortuneStorable* prize) { OnWheelWidgetClickOkButton(prize); });
    }
}

void LaunchLaboratoryCommand::DisposeContainer() {
    if (playerContainer) {
        playerContainer->Dispose();
        playerContainer.reset();
    }
}

// Used at three points: before subscribing in Execute(), after a launch in OnPlay(), and in
// Stop(). The container's own callbacks are not included, so state changes still arrive
// afterwards.
void LaunchLaboratoryCommand::UnsubscribeInjectorAndButtons() {
    onBodyHitted_.Reset();
    onPick_.Reset();
    onPlay_.Reset();
    onUndo_.Reset();
}

// Locks undo and hides the common/epic switch while a flask is in use. OnBodyHitted() reverses
// both, so the two methods have to stay in step.
void LaunchLaboratoryCommand::InjectorOnPick(Ingredient& /*ingredient*/) {
    if (laboratoryScreen && laboratoryScreen->UndoButton()) {
        laboratoryScreen->UndoButton()->IsInteractable = false;
    }
    // The flag is false on level 1, where the switch was not set up and must stay as it is.
    if (ingredientSwitcherInitialized && ingredientsSwitchWidget) {
        ingredientsSwitchWidget->Hide(false);
    }
}

void LaunchLaboratoryCommand::OnBodyHitted(Ingredient& ingredient) {
    if (laboratoryScreen && laboratoryScreen->UndoButton()) {
        laboratoryScreen->UndoButton()->IsInteractable = true;
    }
    IngredientData* data = ingredient.IngredientData();
    if (data && data->morphData && playerContainer) {
        playerContainer->AddMorph(*data->morphData);
        // With ability bars the container's data callback does the update; the road display has no
        // such path, so it is marked here.
        if (laboratory && !laboratory->UseAbilityScreen()) {
            CheckForCompleteRoadElement(ingredient);
        }
    }
    if (ingredientSwitcherInitialized && ingredientsSwitchWidget) {
        ingredientsSwitchWidget->Show(false);
    }
    Orvel::Kit().trackChunkCompleted();
}

// Sets the buttons from the number of operations on the dummy. With thresholds of 2 to open and 4
// to start, one operation keeps the play button hidden and locked, two show it, and four start the
// race without a press. The undo button changes only in a Done state.
void LaunchLaboratoryCommand::PlayerContainerOnChangeState(DummyContainer& dummyContainer,
                                                           DummyContainerProcess stateProcess) {
    const int operations = dummyContainer.CountOperation();
    const bool done = Has(stateProcess, DummyContainerProcess::Done);
    ButtonPlayLaboratory* play = laboratoryScreen ? laboratoryScreen->ButtonPlay() : nullptr;
    ButtonResetLaboratory* reset = laboratoryScreen ? laboratoryScreen->UndoButton() : nullptr;
    if (done && reset) {
        if (operations <= 0) {
            reset->Disable();
        } else {
            reset->Enable();
        }
    }
    if (operations < coutOfUpgradesToOpenPlayButton) {
        if (play) {
            play->HideButton();
            play->Lock();
        }
    } else {
        if (play) {
            play->ShowButton();
            // Until the container reports Done the button is visible but locked, so the race
            // cannot be started by a press in the middle of a change.
            if (done) {
                play->Unlock();
            } else {
                play->Lock();
            }
        }
        // State changes can come in quick succession, and the IsRunning() test keeps them from
        // starting a second hint routine. The stored flag is set in OnPlay(), not when the hint
        // appears, so the hint can return until a race has been launched.
        if (!PlayerData::Instance().tutorials.Value().tapToPlayButtonShowed &&
            !tapToPlayRoutine_.IsRunning()) {
            tapToPlayRoutine_ = StartRoutine(ShowTapToPlayTutorial());
        }
    }
    // Can be true for several state changes in a row; the raceLaunched_ guard in OnPlay() turns
    // the repeats into no-ops.
    if (operations >= coutOfUpgradesToAutoStart) {
        OnPlay();
    }
}

engine::Routine LaunchLaboratoryCommand::ShowTapToPlayTutorial() {
    co_await engine::Wait::Seconds(1.0f);
    // Tested after the wait, because the player may have launched the race during that second.
    if (raceLaunched_ || !tutorialsScreen) {
        co_return;
    }
    tutorialsScreen->ShowTutorial<TapToPlayTutorialScreen>(false);
    // The hint is shown even when there is no button to point at; only the hand is left unplaced
    // then.
    ButtonPlayLaboratory* play = laboratoryScreen ? laboratoryScreen->ButtonPlay() : nullptr;
    if (!tapToPlayTutorial || !play || !play->TutorialPoint()) {
        co_return;
    }
    // The hand rests at the play button's tutorial point, level with the interface.
    tapToPlayTutorial->PointHandAt(*play->TutorialPoint());
}

void LaunchLaboratoryCommand::PlayerContainerOnChangeData(DummyContainer& /*dummyContainer*/,
                                                          const MorphList& /*morphDatas*/) {
    if (laboratory && laboratory->UseAbilityScreen()) {
        CheckForUpgradePropertyBar(false);
    }
}

void LaunchLaboratoryCommand::RefillFlasks(const MorphList& morphs, bool give) {
    IngredientsBox* box = laboratory ? laboratory->IngredientsBox() : nullptr;
    if (!box) {
        return;
    }
    const auto flasks = box->SpawnedIngredients();  // copied: refilling may respawn effects
    for (const auto& flask : flasks) {
        Ingredient* ingredient = flask.Get();
        IngredientData* data = ingredient ? ingredient->IngredientData() : nullptr;
        // There is no break after a match, so when several flasks share a morph, all of them are
        // handled.
        if (!data || !Contains(morphs, data->morphData.Get())) {
            continue;
        }
        if (give) {
            ingredient->GiveLiquid();
        } else {
            ingredient->TakeLiquid();
        }
    }
}

void LaunchLaboratoryCommand::PlayerContainerOnUndoMorph(DummyContainer& /*dummyContainer*/,
                                                         const MorphList& restoredMorphData,
                                                         const MorphList& undoMorphData) {
    // Giving comes before taking, so a flask whose morph is in both lists has TakeLiquid() called
    // last.
    RefillFlasks(restoredMorphData, /*give=*/true);
    if (!undoMorphData.empty()) {
        RefillFlasks(undoMorphData, /*give=*/false);
    }
    // Both branches end by clearing the closest spot; with ability bars,
    // CheckForPropertiesAfterUndo() does it after recalculating them.
    if (laboratory && laboratory->UseAbilityScreen()) {
        CheckForPropertiesAfterUndo();
    } else {
        ForgetClosestSpot();
    }
}

void LaunchLaboratoryCommand::OnUndoMoprh() {
    if (!playerContainer) {
        return;
    }
    // Exactly 1 in the config undoes everything; other values undo a single step. The flasks and
    // bars are not touched here but in PlayerContainerOnUndoMorph(), once the container reports
    // what was undone.
    if (Config().resetButtonAllMorph == 1) {
        playerContainer->UndoAll();
    } else {
        playerContainer->Undo();
    }
}

// The prize itself is not read. Its arrival is the signal to recalculate the bars by the quick
// path, and a null prize changes nothing.
void LaunchLaboratoryCommand::OnWheelWidgetClickOkButton(FortuneStorable* fortuneWheelStorable) {
    if (!fortuneWheelStorable) {
        return;
    }
    if (laboratory && laboratory->UseAbilityScreen()) {
        CheckForUpgradePropertyBar(true);
    }
    ForgetClosestSpot();
}

// Reached from the play button and from the automatic start in PlayerContainerOnChangeState(). The
// guard is set before any other work, so a call made again while the launch is under way returns
// at once.
void LaunchLaboratoryCommand::OnPlay() {
    if (raceLaunched_) {
        return;
    }
    raceLaunched_ = true;
    Ingredient::adsCounter = 0;
    // The injector subscriptions are dropped at the end of this method, so a later body hit would
    // not reach OnBodyHitted() to be counted.
    if (Injector::isActive) {
        Orvel::Kit().trackChunkCompleted();
    }
    // Captures nothing and looks up Runtime when it runs, so it does not depend on this command
    // still being there when the ad calls it back.
    auto launch = [] {
        if (Runtime* runtime = Runtime::Instance()) {
            runtime->LaunchGameRunner();
        }
    };
    if (Config().interStartLevel == 1 && StoredLevel() > 1) {
        // A false result means no ad took charge of the callback, so the race is launched
        // directly. On true the launch is left to the callback; calling it here as well would
        // launch twice.
        if (!Orvel::Kit().showInterstitial("ad_interstitial_level_started", launch)) {
            launch();
        }
    } else {
        launch();
    }
    if (!PlayerData::Instance().tutorials.Value().tapToPlayButtonShowed) {
        PlayerData::Instance().tutorials.Modify(
            [](PlayerData::Tutorial& t) { t.tapToPlayButtonShowed = true; });
    }
    // If the hint is still in its one-second wait it is not active yet; the raceLaunched_ test in
    // ShowTapToPlayTutorial() then keeps it from appearing.
    if (tutorialsScreen && tapToPlayTutorial && tapToPlayTutorial->gameObject()->activeSelf()) {
        tutorialsScreen->HideTutorial<TapToPlayTutorialScreen>(false);
    }
    // From here until the next Execute(), button presses and injector events no longer reach this
    // command.
    UnsubscribeInjectorAndButtons();
}

void LaunchLaboratoryCommand::Stop() {
    // Ends an injection in progress while the laboratory is still active, before the lines below
    // switch it off.
    if (Injector::isActive && laboratory && laboratory->Injector()) {
        laboratory->Injector()->StopTakeLiquid();
    }
    StopRoutine(tapToPlayRoutine_);
    if (laboratory) {
        laboratory->gameObject()->SetActive(false);
        laboratory->HideEnvironment();
        laboratory->HideIngredientsBox();
        laboratory->HidePlayerSpot();
        // Mirrors the choice made in Execute(). UseAbilityScreen() has to give the same answer in
        // both places, otherwise the callbacks of the other display stay attached.
        if (laboratory->UseAbilityScreen()) {
            if (DummyAbilityScreen* screen = laboratory->AbilityScreen()) {
                screen->Hide(false);
            }
            ClearPropertieBarsCallbacks();
        } else {
            downGrade_.Reset();
            if (roadElementsWidget) {
                roadElementsWidget->Hide(false);
            }
        }
    }
    UnsubscribeInjectorAndButtons();
    if (tutorialsScreen) {
        tutorialsScreen->Hide(false);
    }
    if (laboratoryScreen) {
        laboratoryScreen->Hide(false);
    }
    DisposeIngredientSwitch();
    // Cleared so that the next run touches the switch only if its own level calls for one.
    ingredientSwitcherInitialized = false;
    wheelComplete_.Reset();
    gameObject()->SetActive(false);
}

// Goes straight to the container, past the injector, so no road element is marked and no chunk is
// tracked; the container's callbacks still apply.
void LaunchLaboratoryCommand::AddMoprhTest(MorphData& morphData) {
    if (playerContainer) {
        playerContainer->AddMorph(morphData);
    }
}

// ---- Property bars ----

std::vector<IngredientData*> LaunchLaboratoryCommand::IngredientsFor(
    const MorphList& morphs) const {
    // Gives at most one ingredient per morph, the first match in the box's order, with the result
    // in the order of the morphs. Morphs without an ingredient are left out, so the result can be
    // shorter than the input. The pointers in it are never null, which InfluenceOf() relies on.
    std::vector<IngredientData*> found;
    IngredientsBox* box = laboratory ? laboratory->IngredientsBox() : nullptr;
    if (!box) {
        return found;
    }
    const std::vector<IngredientData*> all = box->AllIngredientDatas();
    for (const auto& morph : morphs) {
        auto it = std::find_if(all.begin(), all.end(), [&morph](const IngredientData* data) {
            return data && morph && data->morphData.Get() == morph.Get();
        });
        if (it != all.end()) {
            found.push_back(*it);
        }
    }
    return found;
}

ResultPropertieBarInfluence LaunchLaboratoryCommand::InfluenceOf(
    const std::vector<IngredientData*>& ingredients) const {
    ResultPropertieBarInfluence::Influences influences;
    for (const IngredientData* data : ingredients) {
        // Ingredients without influences are skipped, so the result is not given empty entries.
        if (!data->propertyBarInflueces.empty()) {
            influences.push_back(data->propertyBarInflueces);
        }
    }
    return ResultPropertieBarInfluence(influences);
}

// Builds the bars from the flasks that are not closed. It runs at the start of the phase and again
// from CheckForUpgradePropertyBar() when the dummy has no matching ingredients left.
void LaunchLaboratoryCommand::InitializeAbilityScreen() {
    DummyAbilityScreen* screen = laboratory ? laboratory->AbilityScreen() : nullptr;
    if (!screen) {
        return;
    }
    // The two displays exclude each other, so a road widget that is still showing is put away
    // first.
    if (roadElementsWidget && roadElementsWidget->gameObject()->activeSelf()) {
        roadElementsWidget->Hide(true);
    }
    screen->Show(false);
    if (IngredientsBox* box = laboratory->IngredientsBox()) {
        const auto flasks = box->SpawnedIngredients();
        for (const auto& flask : flasks) {
            if (flask && flask->ingredientType() != Ingredient::IngredientType::Closed &&
                flask->IngredientData()) {
                screen->InitializeAbility(*flask->IngredientData());
            }
        }
    }
    // During a first setup the flag is still false and InitializePropertieBarsCallbacks()
    // subscribes afterwards. On a later rebuild this is the step that reattaches the callbacks.
    if (barsCallbacksInitialized_) {
        SubscribeAbilityElements();  // the bars were rebuilt
    }
}

void LaunchLaboratoryCommand::SubscribeAbilityElements() {
    // Lets go of the earlier elements first, so a repeated call does not leave two handlers on one
    // bar.
    abilityElementSubscriptions_.clear();
    DummyAbilityScreen* screen = laboratory ? laboratory->AbilityScreen() : nullptr;
    if (!screen) {
        return;
    }
    for (const auto& element : screen->AbilityElements()) {
        if (!element) {
            continue;
        }
        abilityElementSubscriptions_.push_back(
            engine::Subscription::To<DummyAbilityScreenElement, bool>(
                element.Get(), element->OnProgressUpgradeComplete, [this](bool state) {
                    // Looked up when the event fires rather than captured, since the laboratory
                    // and its selector may have changed by then.
                    IngredientSelector* selector =
                        laboratory ? laboratory->IngredientSelector() : nullptr;
                    if (auto* calculator =
                            selector ? selector->ClosestIngredientCalculator() : nullptr) {
                        // The flag is the inverse of the event's value: true stops the search for
                        // the closest ingredient and false allows it again.
                        calculator->CanCalculateClosestIngredient = !state;
                    }
                }));
        // Bars start with the upgrade process off; picking an available ingredient turns it on
        // through CheckForCompleteAbility().
        element->SetUpgradeProcess(false);
    }
}

void LaunchLaboratoryCommand::InitializePropertieBarsCallbacks() {
    ClearPropertieBarsCallbacks();
    // Must follow the clearing call above, which sets this flag to false.
    barsCallbacksInitialized_ = true;
    closestChanged_ = engine::Subscription::To<ClosestIngredientCalculator, Ingredient&>(
        nullptr, ClosestIngredientCalculator::OnClosestIngredientChanged,
        [this](Ingredient& i) { CheckForFuturePropertyBar(i); });
    SubscribeAbilityElements();
    pickAvailable_ = engine::Subscription::To<Ingredient, Ingredient&>(
        nullptr, Ingredient::OnPickAvailableIngredient,
        [this](Ingredient&) { CheckForCompleteAbility(); });
}

void LaunchLaboratoryCommand::ClearPropertieBarsCallbacks() {
    // With the flag down, a later InitializeAbilityScreen() rebuilds the bars without subscribing
    // to them.
    barsCallbacksInitialized_ = false;
    closestChanged_.Reset();
    pickAvailable_.Reset();
    abilityElementSubscriptions_.clear();
}

void LaunchLaboratoryCommand::CheckForCompleteAbility() {
    DummyAbilityScreen* screen = laboratory ? laboratory->AbilityScreen() : nullptr;
    if (!screen) {
        return;
    }
    for (const auto& element : screen->AbilityElements()) {
        if (element) {
            element->SetUpgradeProcess(true);
        }
    }
}

// Recalculates from all morphs now on the dummy instead of adding or subtracting one change, so
// the same code serves a new morph, an undo and a wheel prize. A new morph takes the normal path,
// the other two the quick one.
void LaunchLaboratoryCommand::CheckForUpgradePropertyBar(bool isQuick) {
    DummyAbilityScreen* screen = laboratory ? laboratory->AbilityScreen() : nullptr;
    if (!screen || !playerContainer) {
        return;
    }
    useableDatas = IngredientsFor(playerContainer->MorphDatas());
    // Nothing on the dummy matches an ingredient, as after undoing everything, so the bars are
    // built anew instead of being given an empty influence.
    if (useableDatas.empty()) {
        InitializeAbilityScreen();
        return;
    }
    const ResultPropertieBarInfluence result = InfluenceOf(useableDatas);
    if (isQuick) {
        screen->QuickUpgradeAbilityByType(result);
    } else {
        screen->UpgradeAbilityByType(result);
    }
}

void LaunchLaboratoryCommand::CheckForPropertiesAfterUndo() {
    CheckForUpgradePropertyBar(true);
    ForgetClosestSpot();
}

// Clears the calculator's chosen spot after an undo or a wheel prize, when a choice made for the
// earlier state no longer holds.
void LaunchLaboratoryCommand::ForgetClosestSpot() {
    IngredientSelector* selector = laboratory ? laboratory->IngredientSelector() : nullptr;
    if (auto* calculator = selector ? selector->ClosestIngredientCalculator() : nullptr) {
        calculator->SetClosestIngredientSpot(nullptr);
    }
}

// Previews the bars as they would be if this ingredient were injected now. The container is only
// read: the expected morph list is put together in separate members and turned into an influence.
void LaunchLaboratoryCommand::CheckForFuturePropertyBar(Ingredient& futureIngredient) {
    DummyAbilityScreen* screen = laboratory ? laboratory->AbilityScreen() : nullptr;
    IngredientData* data = futureIngredient.IngredientData();
    if (!screen || !playerContainer || !data) {
        return;
    }
    engine::Log::Info("Closest ingredient: {0}", data->name());
    MorphData* future = data->morphData.Get();
    const MorphList& current = playerContainer->MorphDatas();
    newPlayerMorphDatas.clear();
    playerMorphsOfTheSameTarget.clear();
    if (future) {
        const std::vector<int> compatible = future->GetCompatibleMorphsIDs();
        for (const auto& morph : current) {
            if (!morph) {
                continue;
            }
            // Morphs on other targets stay; those on the same target stay only if compatible with
            // the new one. With A and B on the new morph D's target, C elsewhere and D compatible
            // with B alone, the list becomes C, B, D.
            if (morph->target == future->target) {
                playerMorphsOfTheSameTarget.push_back(morph);
            } else {
                newPlayerMorphDatas.push_back(morph);
            }
        }
        for (const auto& morph : playerMorphsOfTheSameTarget) {
            if (std::find(compatible.begin(), compatible.end(), morph->GetInstanceID()) !=
                compatible.end()) {
                newPlayerMorphDatas.push_back(morph);
            }
        }
        // The morph may already be on the dummy and have passed the compatibility test; adding it
        // again would count its influence twice.
        if (!Contains(newPlayerMorphDatas, future)) {
            newPlayerMorphDatas.emplace_back(future);
        }
    } else {
        // An ingredient without a morph changes nothing, so the preview equals the present state.
        newPlayerMorphDatas = current;
    }
    // useableDatas is shared with CheckForUpgradePropertyBar(); both fill it afresh before reading
    // it, so nothing carries over between them.
    useableDatas = IngredientsFor(newPlayerMorphDatas);
    screen->FutureInfluence(InfluenceOf(useableDatas));
    if (Injector::isActive) {
        for (const auto& element : screen->AbilityElements()) {
            if (element) {
                element->SetUpgradeProcess(true);
            }
        }
    }
}

// ---- Road elements ----

void LaunchLaboratoryCommand::InitializeRoadWidget() {
    if (!roadElementsWidget) {
        return;
    }
    roadElementsWidget->Show(false);
    // Done before the checks below, so missing level data or a missing template leaves an empty
    // widget, not the elements of the previous level.
    ClearRoadWidget();
    engine::Template* elementTemplate = roadElementsWidget->ElementTemplate();
    engine::RectTransform* panel = roadElementsWidget->ElementsPanel();
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (!levelData || !elementTemplate || !panel || !assets) {
        return;
    }
    for (const RoadWidgetElement& entry : levelData->levelElements) {
        engine::GameObject* made =
            assets->Instantiate(*elementTemplate, *world(), panel->transform());
        auto* element = made ? made->GetComponent<ElementOnRoadWidget>() : nullptr;
        if (!element) {
            engine::Log::Error("The road element template '{0}' has no ElementOnRoadWidget",
                               elementTemplate->name());
            // The instance already exists in the world under the panel, so it is destroyed before
            // going on to the next entry; otherwise it would stay visible without being tracked.
            if (made) {
                world()->Destroy(*made);
            }
            continue;
        }
        element->Initialize(entry);
        roadWidgetElements.emplace_back(element);
    }
}

void LaunchLaboratoryCommand::ClearRoadWidget() {
    for (const auto& element : roadWidgetElements) {
        // An element may already have been destroyed elsewhere, which leaves its reference empty.
        if (element) {
            world()->Destroy(*element->gameObject());
        }
    }
    roadWidgetElements.clear();
}

// Marks the first element whose segment matches and stops there. NoCompleteRoadElement() searches
// in the same order, so a downgrade clears the same element that the injection marked.
void LaunchLaboratoryCommand::CheckForCompleteRoadElement(Ingredient& ingredient) {
    IngredientData* data = ingredient.IngredientData();
    if (!data) {
        return;
    }
    for (const auto& element : roadWidgetElements) {
        if (element && element->RoadSegmentType == data->affectedSegment) {
            element->Complete();
            return;
        }
    }
}

void LaunchLaboratoryCommand::NoCompleteRoadElement(Ingredient& ingredient) {
    IngredientData* data = ingredient.IngredientData();
    if (!data) {
        return;
    }
    for (const auto& element : roadWidgetElements) {
        if (element && element->RoadSegmentType == data->affectedSegment) {
            element->NoComplete();
            return;
        }
    }
}

void LaunchLaboratoryCommand::NoCompleteAllRoadElement() {
    for (const auto& element : roadWidgetElements) {
        if (element) {
            element->NoComplete();
        }
    }
}

// ---- Carousels and the common/epic switch ----

void LaunchLaboratoryCommand::InitializeIngredients() {
    IngredientsBox* box = laboratory ? laboratory->IngredientsBox() : nullptr;
    if (!box) {
        return;
    }
    const auto& items = PlayerData::Instance().items.Value();
    const PlayerData::NewItem* newest = nullptr;
    for (const auto& item : items) {
        if (item.isNew) {
            // There is no break, so the last item flagged as new wins: with flags on the second
            // and fifth items, the fifth decides the tab.
            newest = &item;
        }
    }
    bool epic = false;
    if (newest) {
        const auto& epics = box->EpicIngredientDatas();
        // Items are matched to epic ingredients by name. A new item that is not among them, or no
        // new item at all, leads to the common tab.
        epic = std::any_of(epics.begin(), epics.end(), [newest](const IngredientData* data) {
            return data && data->name() == newest->name;
        });
    }
    if (epic) {
        // The opening tab is set without a tween, and the carousel is launched with the same kind,
        // so tab and carousel agree from the start.
        SwitcherToEpic(true);
        box->LaunchSelectorSwiper(IngredientSwiperType::Epic, true);
    } else {
        SwitcherToCommon(true);
        box->LaunchSelectorSwiper(IngredientSwiperType::Common, true);
    }
}

void LaunchLaboratoryCommand::InitializeIngredientSwitch() {
    if (!ingredientsSwitchWidget) {
        return;
    }
    // From here on, InjectorOnPick() and OnBodyHitted() hide and show the switch around each
    // injection.
    ingredientSwitcherInitialized = true;
    ingredientsSwitchWidget->Show(false);
    commonButton_ = engine::Subscription::To<IngredientsSwitchWidget>(
        ingredientsSwitchWidget.Get(), ingredientsSwitchWidget->OnCommonButtonClicked,
        [this] { OnCommonIngredientsButtonClickHandler(); });
    epicButton_ = engine::Subscription::To<IngredientsSwitchWidget>(
        ingredientsSwitchWidget.Get(), ingredientsSwitchWidget->OnEpicButtonClicked,
        [this] { OnEpicIngredientsButtonClickHandler(); });
    if (IngredientSelectPanel* panel = ingredientsSwitchWidget->IngredientSelectPanel()) {
        panel->ExpandAnchor(0, true);
    }
    if (ingredientsSwitchWidget->commonButtonTMP) {
        ingredientsSwitchWidget->commonButtonTMP->color =
            ingredientsSwitchWidget->commonSelectedColor;
    }
}

void LaunchLaboratoryCommand::DisposeIngredientSwitch() {
    if (!ingredientsSwitchWidget) {
        return;
    }
    commonButton_.Reset();
    epicButton_.Reset();
    ingredientsSwitchWidget->Hide(false);
}

void LaunchLaboratoryCommand::OnCommonIngredientsButtonClickHandler() {
    IngredientsBox* box = laboratory ? laboratory->IngredientsBox() : nullptr;
    // The tab changes only if the box accepts the launch; a refused one leaves the highlight on
    // the carousel that is still shown. The epic handler follows the same rule.
    if (box && box->LaunchSelectorSwiper(IngredientSwiperType::Common, false)) {
        SwitcherToCommon(false);
    }
}

void LaunchLaboratoryCommand::OnEpicIngredientsButtonClickHandler() {
    IngredientsBox* box = laboratory ? laboratory->IngredientsBox() : nullptr;
    if (box && box->LaunchSelectorSwiper(IngredientSwiperType::Epic, false)) {
        SwitcherToEpic(false);
    }
}

namespace {

// Tweens a label's colour, or sets it at once.
engine::Tween LabelColor(engine::Text* label, const glm::vec4& color, bool immidiate) {
    if (!label) {
        return {};
    }
    if (immidiate) {
        label->color = color;
        return {};
    }
    // The tween may outlive the label, so its callbacks hold a checked reference instead of the
    // raw pointer.
    engine::Ref<engine::Text> alive(label);
    return engine::Tweens::Color([alive] { return alive ? alive->color : glm::vec4(0.0f); },
                                 [alive](const glm::vec4& c) {
                                     if (alive) {
                                         alive->color = c;
                                     }
                                 },
                                 color, kSwitchTweenSeconds)
        .SetTarget(*label);
}

engine::Tween ImageAlpha(engine::Image* image, float from, float to, bool immidiate) {
    if (!image) {
        return {};
    }
    if (immidiate) {
        // The immediate path sets the whole colour to white with the target alpha, while the tween
        // below changes only the alpha and keeps the image's tint.
        image->color = glm::vec4(1.0f, 1.0f, 1.0f, to);
        return {};
    }
    // Jumps to the start value first. If an earlier fade was killed at 0.4 and the epic tab is
    // chosen, the image restarts from 0 and does not continue from 0.4.
    image->color.w = from;
    engine::Ref<engine::Image> alive(image);
    return engine::Tweens::Float(from, to, kSwitchTweenSeconds,
                                 [alive](float a) {
                                     if (alive) {
                                         alive->color.w = a;
                                     }
                                 })
        .SetTarget(*image);
}

}  // namespace

void LaunchLaboratoryCommand::SwitcherToCommon(bool immidiate) {
    SwitchTabs(IngredientSwiperType::Common, immidiate);
}

void LaunchLaboratoryCommand::SwitcherToEpic(bool immidiate) {
    SwitchTabs(IngredientSwiperType::Epic, immidiate);
}

// Moves the panel, both labels and the epic highlight to one tab. For the epic tab the anchor
// index is 1, the epic label takes its selected colour, the common label the unselected one, and
// the highlight fades from 0 to 1; the common tab reverses this.
void LaunchLaboratoryCommand::SwitchTabs(IngredientSwiperType shown, bool immidiate) {
    IngredientsSwitchWidget* widget = ingredientsSwitchWidget.Get();
    if (!widget) {
        return;
    }
    // Tweens from a quick earlier tap are stopped first; otherwise two of them would write the
    // same label or image in each frame. Entries made by the immediate path are empty tweens.
    for (engine::Tween& tween : switchTweens_) {
        tween.Kill();
    }
    switchTweens_.clear();
    const bool epic = shown == IngredientSwiperType::Epic;
    if (IngredientSelectPanel* panel = widget->IngredientSelectPanel()) {
        panel->ExpandAnchor(epic ? 1 : 0, immidiate);
    }
    engine::Text* selected = epic ? widget->epicButtonTMP.Get() : widget->commonButtonTMP.Get();
    engine::Text* unselected = epic ? widget->commonButtonTMP.Get() : widget->epicButtonTMP.Get();
    switchTweens_.push_back(LabelColor(unselected, widget->unselectedColor, immidiate));
    switchTweens_.push_back(LabelColor(
        selected, epic ? widget->epicSelectedColor : widget->commonSelectedColor, immidiate));
    switchTweens_.push_back(ImageAlpha(widget->epicSelectionImage.Get(), epic ? 0.0f : 1.0f,
                                       epic ? 1.0f : 0.0f, immidiate));
}

}  // namespace splice
