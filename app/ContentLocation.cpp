/*
 * Finds the content folder, loads it into the asset database and runs the checks on what was
 * loaded. Loading has two halves, so that a caller can do other work while files are read;
 * LoadContent simply joins them. Checking comes after loading and adds its findings to the same
 * report.
 */
#include "app/ContentLocation.hpp"

#include "app/ContentCheckInPieces.hpp"

#include <system_error>

#include "engine/audio/AudioTypes.hpp"
#include "game/GameTypes.hpp"
#include "game/devtools/DebugTime.hpp"
#include "game/devtools/Localization/LocalizationCheck.hpp"
#include "game/runner/CourseCheck.hpp"

namespace splice::app {

std::filesystem::path FindContentFolder(const std::string& requested, const char* argv0) {
    // A requested folder is returned as given, even if it does not exist.
    if (!requested.empty()) {
        return std::filesystem::path(requested);
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    // absolute() overwrites `error`, so the test below covers whichever way was used. Without
    // argv0 the first error stands and the search is skipped.
    if (error && argv0) {
        program = std::filesystem::absolute(argv0, error);
    }
    if (!error) {
        // For /opt/x/bin/app this tries /opt/x/bin/content, then /opt/x/content, and so on up; a
        // content folder without scenes is passed over.
        for (std::filesystem::path dir = program.parent_path(); !dir.empty();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "content" / "scenes", error)) {
                return dir / "content";
            }
            // The parent of the root is the root itself, so the loop would never end without this.
            if (dir == dir.root_path()) {
                break;
            }
        }
    }
    return std::filesystem::path(SPLICE_SOURCE_DIR) / "content";
}

std::unique_ptr<engine::ContentFolderReader> StartContentLoad(const std::filesystem::path& folder,
                                                              engine::AssetDatabase& database,
                                                              bool parallel) {
    RegisterGameTypes();
    return std::make_unique<engine::ContentFolderReader>(
        folder, database, parallel ? engine::ContentFolderReader::DefaultWorkers() : 0);
}

void FinishContentLoad(engine::ContentFolderReader& reader, engine::ContentReport& report) {
    DebugTime timing("Content load");
    reader.LoadInto(report);
}

void LoadContent(const std::filesystem::path& folder, engine::AssetDatabase& database,
                 engine::ContentReport& report) {
    // The temporary reader lives until the end of the whole statement, so it outlasts the call
    // that uses it.
    FinishContentLoad(*StartContentLoad(folder, database), report);
}

void CheckContent(const std::filesystem::path& folder, engine::AssetDatabase& database,
                  engine::ContentReport& report, bool checkTexts) {
    DebugTime timing("Content check");
    // The course check reads each template while the build check holds it unpacked, so a
    // large template is unpacked once for both, and only one at a time.
    const auto checkCourse = [&database, &report](const engine::Template& source) {
        CheckCourse(source, database, report);
    };
    const std::filesystem::path texts = folder / "localization";
    std::error_code error;
    if (!checkTexts || !std::filesystem::is_directory(texts, error)) {
        // An empty function means no pause: all pieces run in this one call.
        ContentCheckInPieces(folder, database, report).Continue({});
        return;
    }
    {
        TextTable english;
        // Has to come before `checkKeys` is worked out, which depends on whether this filled the
        // table.
        CheckLanguageFiles(texts, report, english);
        LocalizationKeyCheck keys(english, report);
        const bool checkKeys = !english.empty();  // else the missing English is the fault
        database.Validate(
            report,
            [&keys, checkKeys](engine::GameObject& root, const std::string& file,
                               const std::string& path) {
                if (checkKeys) {
                    keys.Inspect(root, file, path);
                }
            },
            checkCourse);
        if (checkKeys) {
            keys.CheckAssets(database);
        }
    }
    // Sounds come after the documents, as in ContentCheckInPieces, so both paths report errors in
    // the same order.
    engine::LoadAudioClips(database, folder, report);
}

void LoadAndValidateContent(const std::filesystem::path& folder, engine::AssetDatabase& database,
                            engine::ContentReport& report) {
    LoadContent(folder, database, report);
    CheckContent(folder, database, report, /*checkTexts=*/true);
}

}  // namespace splice::app
