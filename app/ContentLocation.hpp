#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"

namespace splice::app {

// The content folder: --content if given, else content/ beside or above the program, else
// the source tree's content/ (a developer build).
std::filesystem::path FindContentFolder(const std::string& requested, const char* argv0);

// Registers every engine and game type content may name, loads the folder into the
// database and validates it, with the shipped texts of FOLDER/localization and the text keys
// the content names (see LocalizationCheck). All errors are in the report.
void LoadAndValidateContent(const std::filesystem::path& folder, engine::AssetDatabase& database,
                            engine::ContentReport& report);

}  // namespace splice::app
