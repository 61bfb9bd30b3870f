#pragma once

#include <filesystem>

#include "game/publisher/LocalKitSettings.hpp"

namespace splice::test {

// Local kit settings whose texts are the game's own (content/localization), so that labels
// with a text key read as they do in the game rather than empty. Tests that look at label
// texts then also call changeLanguage(OrvelLanguage::English) on the kit, so that the machine's
// language does not change what they read.
inline LocalKitSettings WithGameTexts(LocalKitSettings settings = {}) {
    settings.localizationFolder =
        std::filesystem::path(SPLICE_SOURCE_DIR) / "content" / "localization";
    return settings;
}

}  // namespace splice::test
