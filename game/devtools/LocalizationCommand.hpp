#pragma once

#include "game/devtools/DebugPageCommand.hpp"

namespace splice {

// The console page "Localization": the drop-down "Language" lists every name of OrvelLanguage
// in declaration order, aliases included, starting at the first entry. Choosing an entry
// changes the kit's language to it and refreshes every localised text.
class LocalizationCommand : public DebugPageCommand {
public:
    static constexpr const char* kCategory = "Localization";
    static constexpr const char* kLanguageLabel = "Language";

    LocalizationCommand() : DebugPageCommand(kCategory) {}

protected:
    void BuildPage(engine::DebugPage& page) override;
};

}  // namespace splice
