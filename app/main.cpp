#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/ContentLocation.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitContent = 3;

bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) {
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int RunHeadless(const splice::app::Options& options, engine::AssetDatabase& database) {
    engine::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.fixedFrameTime = options.fixedDt.value_or(1.0f / 60.0f);
    engine::World world(worldOptions);
    engine::SceneLoader::Of(world, database).LoadScene("Startup");
    const long frames = options.frames.value_or(600);
    world.StepFrames(static_cast<int>(frames));
    engine::Log::Info("Headless run finished after {0} frames ({1:.2f} s of game time)",
                      world.time().frameCount(), world.time().time());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const splice::app::ParseResult parsed = splice::app::ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "splice-sprint: %s\n", parsed.error.c_str());
        return kExitUsage;
    }
    const splice::app::Options& options = parsed.options;
    if (options.showHelp) {
        std::fputs(splice::app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("splice-sprint %s\n", SPLICE_VERSION);
        return 0;
    }
    if (!options.logFile.empty() && !engine::Log::SetLogFile(options.logFile)) {
        std::fprintf(stderr, "splice-sprint: cannot open the log file '%s'\n",
                     options.logFile.c_str());
        return kExitUsage;
    }

    engine::AssetDatabase database;
    engine::AssetDatabase::SetCurrent(&database);
    engine::ContentReport report;
    const auto contentFolder =
        splice::app::FindContentFolder(options.contentDir, argc > 0 ? argv[0] : nullptr);
    splice::app::LoadAndValidateContent(contentFolder, database, report);
    if (!report.ok()) {
        report.LogAll();
        std::fprintf(stderr, "splice-sprint: %zu content error(s) in %s\n", report.errors().size(),
                     contentFolder.string().c_str());
        return kExitContent;
    }
    if (options.checkContent) {
        std::printf("Content in %s is valid\n", contentFolder.string().c_str());
        return 0;
    }

    if (!options.headless && !HasDisplay()) {
        engine::Log::Info("No display found: playing headless");
    }
    return RunHeadless(options, database);
}
