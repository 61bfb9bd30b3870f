#pragma once

#include "app/CommandLine.hpp"

namespace splice::app {

// Exit codes of the program.
enum ExitCode {
    kExitDone = 0,
    kExitStuck = 1,
    kExitUsage = 2,
    kExitContent = 3,
    kExitNoPlatform = 4,
    kExitStatsNotWritten = 5,  // only when nothing else failed
};

// Runs the game as the options say: loads and checks the content, opens the player's store,
// starts the publisher kit, builds the world with its systems, loads the start-up scene and
// runs frames (in a window, or headless with the fixed clock). Returns the exit code.
int RunGame(const Options& options, const char* argv0);

}  // namespace splice::app
