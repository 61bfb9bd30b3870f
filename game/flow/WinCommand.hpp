#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/events/Event.hpp"
#include "game/flow/ICommand.hpp"

namespace splice {

class IWinScreenElement;
class IngredientProgressWidget;
class Level;
class WinRunnerScreen;

// The end of a won level. Execute shows the "ad_interstitial_level_before_completed"
// interstitial first when the remote switch `interBeforeLevelComplited` is 1, and goes on when
// it closes. Then the win screen comes up and runs its widgets one after another (others insert
// theirs on OnRunWinCommand, before the ingredient progress widget, which is always last); when
// the last one completes, the finished level is reported, the level number moves on (once: see
// PlayerData::AdvanceCompletedLevel) and the next level's laboratory is launched, after the
// "ad_interstitial_level_after_completed" interstitial when `interAfterLevelComplited` is 1.
class WinCommand : public engine::Component, public ICommand {
public:
    engine::Event<> OnRunWinCommand;
    engine::Event<> OnExitWinCommand;
    engine::Ref<WinRunnerScreen> winRunnerScreen;
    engine::Ref<Level> activeLevel;
    std::vector<engine::Ref<IWinScreenElement>> winScreenWidgets;
    engine::Ref<IngredientProgressWidget> ingredientProgressWidget;

    void Execute(engine::Object* invoker) override;
    void UpdateState() override {}
    void Stop() override;

    void FinishExecute();
    void InitializeFinishScreenPipline();
    void DeactivateFinishScreenPipline();
    void OnCompleteWidgets();
    engine::Routine Finishing();

    // From Execute until Stop.
    bool IsRunning() const { return running_; }

    void Update() override;

private:
    engine::RoutineHandle finishing_;
    engine::Subscription lastWidgetComplete_;
    bool running_ = false;
    bool completeRequested_ = false;
    bool completed_ = false;
};

}  // namespace splice
