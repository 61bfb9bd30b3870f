/*
 * Ties the console's inputs to the live configuration record. Each method asks ConfigSwitches for
 * a new list instead of keeping one, so reads and writes reach the record that Orvel::gameConfig()
 * gives at that moment. An input's id is its position in that list, so BuildPage and SetSwitch
 * depend on the same order.
 */
#include "game/devtools/ConfigCommand.hpp"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "game/devtools/ConfigSwitches.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

bool ConfigCommand::SetSwitch(int index, std::string_view text) {
    const std::vector<ConfigSwitch> switches = ConfigSwitches(Orvel::gameConfig());
    if (index < 0 || index >= static_cast<int>(switches.size())) {
        return false;
    }
    // Parsing comes before the write, so a bad text leaves the old value in place.
    const std::optional<int> value = ParseConsoleInteger(text);
    if (!value) {
        return false;
    }
    const ConfigSwitch& target = switches[static_cast<size_t>(index)];
    *target.value = *value;
    engine::Log::Info("Config: {0} = {1}", target.name, *value);
    return true;
}

void ConfigCommand::BuildPage(engine::DebugPage& page) {
    const std::vector<ConfigSwitch> switches = ConfigSwitches(Orvel::gameConfig());
    for (size_t i = 0; i < switches.size(); ++i) {
        page.AddInput(std::string(switches[i].name), std::to_string(*switches[i].value),
                      static_cast<int>(i),
                      [](int id, std::string_view text) { SetSwitch(id, text); });
    }
}

// Inputs are found by switch name, the label BuildPage gave them, and a switch without an input is
// skipped.
void ConfigCommand::Refresh(engine::DebugPage& page) {
    const std::vector<ConfigSwitch> switches = ConfigSwitches(Orvel::gameConfig());
    for (const ConfigSwitch& entry : switches) {
        if (engine::DebugPage::Control* control = page.Find(entry.name)) {
            control->text = std::to_string(*entry.value);
        }
    }
}

}  // namespace splice
