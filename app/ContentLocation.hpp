#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentFolderReader.hpp"
#include "engine/assets/ContentReport.hpp"

namespace splice::app {

// The content folder: --content if given, else content/ beside or above the program, else
// the source tree's content/ (a developer build).
std::filesystem::path FindContentFolder(const std::string& requested, const char* argv0);

// Registers every engine and game type content may name and starts reading the folder into
// the database on worker threads (see ContentFolderReader); the caller may do other work, but
// must not use the database, until FinishContentLoad. Without `parallel` the files are read
// one at a time in FinishContentLoad: slower, but no more than one parsed document is held at
// once (a headless run, which draws no loading screen, keeps its peak memory low).
std::unique_ptr<engine::ContentFolderReader> StartContentLoad(const std::filesystem::path& folder,
                                                              engine::AssetDatabase& database,
                                                              bool parallel = true);
// Waits for the reader and resolves the assets: what the loader itself checks (valid JSON,
// known types and fields, asset references). Enough to build scenes; errors are in the report.
void FinishContentLoad(engine::ContentFolderReader& reader, engine::ContentReport& report);
// Both at once.
void LoadContent(const std::filesystem::path& folder, engine::AssetDatabase& database,
                 engine::ContentReport& report);

// The checks that need the loaded content: every template and scene built in a scratch world,
// the courses, and every sound file read. With `checkTexts` also the shipped texts of
// FOLDER/localization and the text keys the content names (see LocalizationCheck): that is
// for --check-content and the tests, since at run time a broken language falls back to
// English on its own. All errors are in the report.
void CheckContent(const std::filesystem::path& folder, engine::AssetDatabase& database,
                  engine::ContentReport& report, bool checkTexts);

// LoadContent, then CheckContent with the texts: the whole of --check-content.
void LoadAndValidateContent(const std::filesystem::path& folder, engine::AssetDatabase& database,
                            engine::ContentReport& report);

}  // namespace splice::app
