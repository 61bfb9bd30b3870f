/*
 * Shows the lose screen and ties its retry button to a relaunch of the laboratory for as long as
 * the command is active.
 */
#include "game/flow/LoseCommand.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/UI/LoseRunnerScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/flow/Runtime.hpp"

namespace splice {

void LoseCommand::Execute(engine::Object* /*invoker*/) {
    gameObject()->SetActive(true);
    UIScreens* screens = UIScreens::Instance();
    if (!screens) {
        return;
    }
    screens->GoToScreen(TypeScreen::LOSE_SCREEN, false);
    auto* screen = screens->GetElement<LoseRunnerScreen>();
    engine::Button* retry = screen ? screen->retryButton.Get() : nullptr;
    // Dropped before the button is checked, so a repeated Execute never leaves an old click
    // handler behind, even when no button is found.
    retry_.Reset();
    if (retry) {
        retry_ = engine::Subscription::To<engine::Button>(retry, retry->onClick, [] {
            if (Runtime* runtime = Runtime::Instance()) {
                runtime->LaunchLaboratory();
            }
        });
    }
}

void LoseCommand::Stop() {
    retry_.Reset();
    gameObject()->SetActive(false);
}

}  // namespace splice
