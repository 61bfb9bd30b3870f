/*
 * Builds the language drop-down and handles a choice from it. The entries and the callback both go
 * through OrvelLanguageNames in the same order, so the chosen index leads back to the same name.
 */
#include "game/devtools/LocalizationCommand.hpp"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/devtools/Localization/LocalizationWraper.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelLanguage.hpp"

namespace splice {

void LocalizationCommand::BuildPage(engine::DebugPage& page) {
    std::vector<std::string> names;
    for (const OrvelLanguageName& entry : OrvelLanguageNames()) {
        names.emplace_back(entry.name);
    }
    page.AddDropdown(kLanguageLabel, std::move(names), 0, [](int index) {
        const auto& entries = OrvelLanguageNames();
        if (index < 0 || index >= static_cast<int>(entries.size())) {
            return;
        }
        const std::optional<OrvelLanguage> language =
            OrvelLanguageFromName(entries[static_cast<size_t>(index)].name);
        if (!language) {
            return;
        }
        // The kit must change first: UpdateAllTexts makes the labels fetch their texts at once,
        // and they would otherwise get the old language again.
        Orvel::Kit().changeLanguage(*language);
        LocalizationWraper::UpdateAllTexts();
        engine::Log::Info("Language: {0}", entries[static_cast<size_t>(index)].name);
    });
}

}  // namespace splice
