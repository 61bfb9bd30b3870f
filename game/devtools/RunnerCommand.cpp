/*
 * Ties one text input of a debug page to the static DummyController::XInputSensitivity: building
 * the page installs the setter, and refreshing it rewrites the text from the current value.
 */
#include "game/devtools/RunnerCommand.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "game/devtools/ConfigSwitches.hpp"
#include "game/runner/DummyController.hpp"

namespace splice {

namespace {

std::string SensitivityText() {
    return fmt::format("{}", DummyController::XInputSensitivity);
}

}  // namespace

void RunnerCommand::BuildPage(engine::DebugPage& page) {
    page.AddInput(kSpeedLabel, SensitivityText(), 0, [](int, std::string_view text) {
        if (const std::optional<float> value = ParseConsoleFloat(text)) {
            DummyController::XInputSensitivity = *value;
            engine::Log::Info("{0} = {1}", kSpeedLabel, *value);
        }
    });
}

void RunnerCommand::Refresh(engine::DebugPage& page) {
    // The input is found by its label, so BuildPage must add it under this same kSpeedLabel.
    if (engine::DebugPage::Control* control = page.Find(kSpeedLabel)) {
        control->text = SensitivityText();
    }
}

}  // namespace splice
