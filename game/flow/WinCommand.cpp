/*
 * Runs the sequence that ends a won level, from the optional first interstitial to the launch of
 * the next laboratory. Execute reaches FinishExecute either directly or through the ad's callback;
 * FinishExecute gathers the widgets and starts the Finishing routine. Completion travels by flag:
 * the last widget's event sets completeRequested_, and Update turns that into a call of
 * OnCompleteWidgets. Stop ends the routine, empties the widget list and clears running_, which
 * Execute needs before it will start again.
 */
#include "game/flow/WinCommand.hpp"

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/UI/IWinScreenElement.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/UI/WinRunnerScreen.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/VibrationInitiator.hpp"
#include "game/data/PlayerData.hpp"
#include "game/dummy/Eye.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/progression/IngredientProgressWidget.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

constexpr float kVibrationPause = 0.5f;

VibrationInitiator* Vibration() {
    return VibrationInitiator::Instance();
}

}  // namespace

void WinCommand::Execute(engine::Object* /*invoker*/) {
    // Going on here would reset completed_, and the same win could then advance the level twice.
    if (running_) {
        engine::Log::Warning("WinCommand: executed again while its sequence runs; ignored");
        return;
    }
    running_ = true;
    completeRequested_ = false;
    completed_ = false;
    gameObject()->SetActive(true);
    if (Orvel::Kit().gameConfig().interBeforeLevelComplited == 1) {
        // The callback can arrive after Stop or after this component is gone, so it tests both the
        // reference and running_ before it goes on.
        engine::Ref<WinCommand> self(this);
        const bool shown =
            Orvel::Kit().showInterstitial("ad_interstitial_level_before_completed", [self] {
                WinCommand* command = self.Get();
                if (command && command->running_) {
                    command->FinishExecute();
                }
            });
        // Once the ad is shown its callback continues the sequence; falling through as well would
        // start it twice. With no ad, FinishExecute runs at once.
        if (shown) {
            return;
        }
    }
    FinishExecute();
}

void WinCommand::FinishExecute() {
    UIScreens* screens = UIScreens::Instance();
    ingredientProgressWidget = screens ? screens->GetElement<IngredientProgressWidget>() : nullptr;
    // Must come before OnRunWinCommand: this appends the progress widget and subscribes to the
    // widget then at the back, so listeners have to insert theirs in front of it.
    InitializeFinishScreenPipline();

    if (Eye* eye = Eye::Instance()) {
        eye->transform()->SetParent(nullptr, true);
    }

    Runtime* runtime = Runtime::Instance();
    splice::LevelSystem* levels = runtime ? runtime->LevelSystem() : nullptr;
    activeLevel = levels ? levels->CurrentLevel() : nullptr;
    winRunnerScreen = screens ? screens->GetElement<WinRunnerScreen>() : nullptr;
    gameObject()->SetActive(true);

    OnRunWinCommand.Invoke();
    // Stops a routine left from an earlier run, so that two never walk the same widget list.
    StopRoutine(finishing_);
    finishing_ = StartRoutine(Finishing());
}

void WinCommand::InitializeFinishScreenPipline() {
    if (ingredientProgressWidget) {
        winScreenWidgets.emplace_back(ingredientProgressWidget.Get());
    }
    lastWidgetComplete_.Reset();
    // With no widget to report completion, the flag is raised here and the next Update finishes
    // the win without waiting for the pauses in Finishing.
    if (winScreenWidgets.empty() || !winScreenWidgets.back()) {
        engine::Log::Error("WinCommand: no ingredient progress widget; the win ends at once");
        completeRequested_ = true;
        return;
    }
    IWinScreenElement* last = winScreenWidgets.back().Get();
    // The widget may report from inside its own routine, which the handler's launch of the
    // next laboratory would stop: the handler runs on the next frame tick instead.
    lastWidgetComplete_ = engine::Subscription::To<engine::Object>(
        dynamic_cast<engine::Object*>(last), last->OnComplete(),
        [this] { completeRequested_ = true; });
}

void WinCommand::DeactivateFinishScreenPipline() {
    lastWidgetComplete_.Reset();
    // A widget left on screen (the sequence was cut short, by a lost level or a relaunch) goes
    // with the sequence; a completed widget has hidden itself already.
    for (const auto& ref : winScreenWidgets) {
        // The interface gives no access to the game object, hence the cast. A reference that has
        // gone null casts to null and is skipped.
        auto* widget = dynamic_cast<engine::Component*>(ref.Get());
        if (widget && widget->gameObject()->activeSelf()) {
            ref->Hide(true);
        }
    }
    winScreenWidgets.clear();
}

// The pulses come at 0 s and about 0.5 s, and the win screen at about 1 s, since a pause follows
// the second pulse too.
engine::Routine WinCommand::Finishing() {
    if (VibrationInitiator* vibration = Vibration()) {
        vibration->QuickVibrate();
    }
    co_await engine::Wait::Seconds{kVibrationPause};
    if (VibrationInitiator* vibration = Vibration()) {
        vibration->QuickVibrate();
    }
    co_await engine::Wait::Seconds{kVibrationPause};

    if (UIScreens* screens = UIScreens::Instance()) {
        screens->GoToScreen(TypeScreen::WIN_SCREEN, false);
    }
    // Goes by index and reads size() again on each pass, because the list may change while the
    // routine is suspended and an iterator could then be invalid.
    for (size_t i = 0; i < winScreenWidgets.size(); ++i) {
        IWinScreenElement* widget = winScreenWidgets[i].Get();
        if (!widget) {
            continue;
        }
        if (Runtime* runtime = Runtime::Instance()) {
            runtime->StartChunk(fmt::format("win_ui_{0}_started", i));
        }
        widget->Show(false);
        co_await widget->Evaluating();
    }
}

void WinCommand::Update() {
    if (completeRequested_ && !completed_) {
        completeRequested_ = false;
        OnCompleteWidgets();
    }
}

void WinCommand::OnCompleteWidgets() {
    if (completed_) {
        return;
    }
    // Set before the work below, so a further report from the widget cannot count the level a
    // second time.
    completed_ = true;
    if (VibrationInitiator* vibration = Vibration()) {
        vibration->StopVibration();
        vibration->QuickVibrate();
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->ContinueButton();
    }
    Runtime* runtime = Runtime::Instance();
    if (runtime) {
        runtime->chunkNumber = 0;
    }
    PlayerData& player = PlayerData::Instance();
    Orvel::Kit().trackChunkCompleted();
    // Reported before the advance, which changes the level number: on finishing level 7 the report
    // must say 7.
    Orvel::Kit().trackLevelCompleted(player.level.Value(), 100);
    if (!player.AdvanceCompletedLevel()) {
        engine::Log::Warning("WinCommand: level {0} was not marked finished; it stays",
                             player.level.Value());
    }

    if (Orvel::Kit().gameConfig().interAfterLevelComplited == 1) {
        // The callback looks Runtime up again instead of keeping the pointer above, which may be
        // stale when the ad closes. It also takes over the launch, hence the return.
        const bool shown =
            Orvel::Kit().showInterstitial("ad_interstitial_level_after_completed", [] {
                if (Runtime* next = Runtime::Instance()) {
                    next->LaunchLaboratory();
                }
            });
        if (shown) {
            return;
        }
    }
    if (runtime) {
        runtime->LaunchLaboratory();
    }
}

void WinCommand::Stop() {
    // Stopped before the list is cleared, so the routine cannot resume on an emptied list.
    // OnExitWinCommand listeners then find IsRunning() false and no widgets.
    StopRoutine(finishing_);
    DeactivateFinishScreenPipline();
    running_ = false;
    completeRequested_ = false;
    OnExitWinCommand.Invoke();
    gameObject()->SetActive(false);
}

}  // namespace splice
