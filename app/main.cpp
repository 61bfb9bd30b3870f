/*
 * Parses the arguments, answers a help or version request without starting the game, and otherwise
 * sets up the log file and returns RunGame's exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "engine/core/Log.hpp"

int main(int argc, char** argv) {
    using namespace splice::app;
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "splice-sprint: %s\n", parsed.error.c_str());
        return kExitUsage;
    }
    const Options& options = parsed.options;
    // Tested before the version, so help wins when both are set.
    if (options.showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitDone;
    }
    if (options.showVersion) {
        std::printf("splice-sprint %s\n", SPLICE_VERSION);
        return kExitDone;
    }
    // An empty name skips SetLogFile; a file that cannot be opened ends the program before the
    // game starts.
    if (!options.logFile.empty() && !engine::Log::SetLogFile(options.logFile)) {
        std::fprintf(stderr, "splice-sprint: cannot open the log file '%s'\n",
                     options.logFile.c_str());
        return kExitUsage;
    }
    return RunGame(options, argc > 0 ? argv[0] : nullptr);
}
