#include "app/ContentLocation.hpp"

#include <system_error>

#include "game/GameTypes.hpp"
#include "game/devtools/DebugTime.hpp"
#include "game/runner/CourseCheck.hpp"

namespace splice::app {

std::filesystem::path FindContentFolder(const std::string& requested, const char* argv0) {
    if (!requested.empty()) {
        return std::filesystem::path(requested);
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
    if (error && argv0) {
        program = std::filesystem::absolute(argv0, error);
    }
    if (!error) {
        for (std::filesystem::path dir = program.parent_path(); !dir.empty();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "content" / "scenes", error)) {
                return dir / "content";
            }
            if (dir == dir.root_path()) {
                break;
            }
        }
    }
    return std::filesystem::path(SPLICE_SOURCE_DIR) / "content";
}

void LoadAndValidateContent(const std::filesystem::path& folder, engine::AssetDatabase& database,
                            engine::ContentReport& report) {
    RegisterGameTypes();
    DebugTime timing("Content load");
    database.LoadFolder(folder, report);
    database.Validate(report);
    CheckCourses(database, report);
}

}  // namespace splice::app
