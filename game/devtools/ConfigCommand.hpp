#pragma once

#include "game/devtools/DebugPageCommand.hpp"

namespace splice {

// The console page "Config": one integer input per switch of the remote configuration, in
// declaration order, labelled with the switch's name and identified by its index. A text that
// is an integer (ParseConsoleInteger) is written into that switch of the current record, where
// the game reads it the next time it uses the switch; any other text changes nothing. Each
// time the page opens its inputs show the record's current values.
class ConfigCommand : public DebugPageCommand {
public:
    static constexpr const char* kCategory = "Config";

    ConfigCommand() : DebugPageCommand(kCategory) {}

    // Writes `text` into switch number `index` of the current record; false (nothing
    // written) when the index names no switch or the text is no integer.
    static bool SetSwitch(int index, std::string_view text);

protected:
    void BuildPage(engine::DebugPage& page) override;
    void Refresh(engine::DebugPage& page) override;
};

}  // namespace splice
