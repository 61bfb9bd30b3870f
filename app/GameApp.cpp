/*
 * Runs the game from start to exit code: a session that fails to start gives its own code,
 * otherwise the run is stepped until it ends and finished.
 */
#include "app/GameApp.hpp"

#include <memory>

#include "app/GameRun.hpp"
#include "app/GameSession.hpp"

namespace splice::app {

int RunGame(const Options& options, const char* argv0) {
    int startCode = kExitDone;
    std::unique_ptr<GameSession> session = GameSession::Start(options, argv0, startCode);
    if (!session) {
        return startCode;
    }
    GameRun run(*session, options);
    while (run.Step()) {
    }
    return run.Finish();
}

}  // namespace splice::app
