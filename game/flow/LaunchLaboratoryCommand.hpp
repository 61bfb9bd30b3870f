#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "game/data/IngredientSwiperType.hpp"
#include "game/dummy/DummyContainer.hpp"
#include "game/dummy/DummyContainerProcess.hpp"
#include "game/flow/ICommand.hpp"
#include "game/progression/IFortuneWheelStorable.hpp"

namespace splice {

class DummyAbilityScreenElement;
class ElementOnRoadWidget;
class FortuneWheelWidget;
class Ingredient;
class IngredientData;
class IngredientsSwitchWidget;
class Laboratory;
class LaboratoryScreen;
class LevelData;
class LevelRoadElementsWidget;
class MorphData;
class MorphSystem;
class MorphsDatabase;
class TapToPlayTutorialScreen;
class TutorialsScreen;
class ResultPropertieBarInfluence;

// Runs the laboratory phase of every level. Execute builds a fresh player dummy inside an
// undoable DummyContainer, prepares the laboratory (its flasks spawn), shows the laboratory
// screen and wires the injector, the play and reset buttons, the carousels and the feedback
// widgets; every finished injection becomes a morph operation on the dummy. The play button
// shows from `coutOfUpgradesToOpenPlayButton` operations on and the race starts by itself at
// `coutOfUpgradesToAutoStart`. Stop (the race launch) hides it all again; the container and
// its dummy stay alive until the next laboratory phase, because the race reads the dummy.
//
// The race is launched once per phase: the auto start and a later play tap (or the operation's
// final notification) cannot start it twice.
class LaunchLaboratoryCommand : public engine::Component, public ICommand {
public:
    using FortuneStorable = IFortuneWheelStorable<IngredientData>;
    using MorphList = DummyContainer::MorphList;

    int coutOfUpgradesToOpenPlayButton = 2;
    int coutOfUpgradesToAutoStart = 5;

    engine::Ref<splice::Laboratory> laboratory;
    engine::Ref<LaboratoryScreen> laboratoryScreen;
    engine::Ref<MorphSystem> morphSystem;
    engine::Ref<TutorialsScreen> tutorialsScreen;
    std::unique_ptr<DummyContainer> playerContainer;
    engine::Ref<LevelData> levelData;
    engine::Ref<LevelRoadElementsWidget> roadElementsWidget;
    std::vector<engine::Ref<ElementOnRoadWidget>> roadWidgetElements;
    engine::Ref<IngredientsSwitchWidget> ingredientsSwitchWidget;
    MorphList newPlayerMorphDatas;
    MorphList playerMorphsOfTheSameTarget;
    std::vector<IngredientData*> useableDatas;
    engine::Ref<TapToPlayTutorialScreen> tapToPlayTutorial;
    engine::Ref<MorphsDatabase> morphsDatabase;
    bool ingredientSwitcherInitialized = false;
    engine::Ref<FortuneWheelWidget> fortuneWheelWidget;

    ~LaunchLaboratoryCommand() override;

    void VisitFields(engine::FieldVisitor& v) override;

    void Execute(engine::Object* invoker) override;
    void UpdateState() override {}
    void Stop() override;

    // Handlers.
    void OnBodyHitted(Ingredient& ingredient);
    void InjectorOnPick(Ingredient& ingredient);
    void OnPlay();
    void OnUndoMoprh();
    void PlayerContainerOnChangeState(DummyContainer& dummyContainer,
                                      DummyContainerProcess stateProcess);
    void PlayerContainerOnChangeData(DummyContainer& dummyContainer, const MorphList& morphDatas);
    void PlayerContainerOnUndoMorph(DummyContainer& dummyContainer,
                                    const MorphList& restoredMorphData,
                                    const MorphList& undoMorphData);
    void OnWheelWidgetClickOkButton(FortuneStorable* fortuneWheelStorable);

    // Developer action: adds a morph to the player's container directly.
    void AddMoprhTest(MorphData& morphData);
    engine::Routine ShowTapToPlayTutorial();

    // Property bars (with an ability screen).
    void InitializeAbilityScreen();
    void InitializePropertieBarsCallbacks();
    void ClearPropertieBarsCallbacks();
    void CheckForFuturePropertyBar(Ingredient& futureIngredient);
    void CheckForUpgradePropertyBar(bool isQuick);
    void CheckForCompleteAbility();
    void CheckForPropertiesAfterUndo();
    // Road elements (without an ability screen).
    void InitializeRoadWidget();
    void ClearRoadWidget();
    void CheckForCompleteRoadElement(Ingredient& ingredient);
    void NoCompleteRoadElement(Ingredient& ingredient);
    void NoCompleteAllRoadElement();
    // Carousels and the common/epic switch.
    void InitializeIngredients();
    void InitializeIngredientSwitch();
    void DisposeIngredientSwitch();
    void OnCommonIngredientsButtonClickHandler();
    void OnEpicIngredientsButtonClickHandler();
    void SwitcherToCommon(bool immidiate);
    void SwitcherToEpic(bool immidiate);

    DummyContainer* PlayerContainer() const { return playerContainer.get(); }
    bool RaceLaunched() const { return raceLaunched_; }

private:
    void LookUpCollaborators();
    // Highlights the tab of the carousel shown: the panel's stripe, the labels' colours and the
    // epic tint, at once or over 0.2 s.
    void SwitchTabs(IngredientSwiperType shown, bool immidiate);
    void DisposeContainer();
    void UnsubscribeInjectorAndButtons();
    void SubscribeAbilityElements();
    void ForgetClosestSpot();
    // The ingredients standing for `morphs`, morph by morph (morphs without one are skipped).
    std::vector<IngredientData*> IngredientsFor(const MorphList& morphs) const;
    ResultPropertieBarInfluence InfluenceOf(const std::vector<IngredientData*>& ingredients) const;
    void RefillFlasks(const MorphList& morphs, bool give);
    int StoredLevel() const;

    engine::Subscription onBodyHitted_;
    engine::Subscription onPick_;
    engine::Subscription onPlay_;
    engine::Subscription onUndo_;
    engine::Subscription downGrade_;
    engine::Subscription wheelComplete_;
    engine::Subscription closestChanged_;
    engine::Subscription pickAvailable_;
    engine::Subscription commonButton_;
    engine::Subscription epicButton_;
    std::vector<engine::Subscription> abilityElementSubscriptions_;
    std::vector<engine::Tween> switchTweens_;
    engine::RoutineHandle tapToPlayRoutine_;
    bool barsCallbacksInitialized_ = false;
    bool raceLaunched_ = false;
};

}  // namespace splice
