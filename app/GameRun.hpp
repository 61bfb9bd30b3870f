#pragma once

#include <memory>
#include <optional>

#include "app/CommandLine.hpp"

namespace splice {
class Autoplayer;
}

namespace splice::app {

class GameSession;

// The run of one session as the options ask for it, one shown frame at a time, so that a
// loop of its own (the desktop and headless programs) and a host that calls back once per
// display frame (a browser's animation frames) drive the game the same way.
//
// Each Step() runs `--steps` game frames (one unless asked) on the session, drawing only the
// last of them, then watches what ends a run: the frame limit, the window closing, the end of
// a headless script, and --autoplay being done or stuck. Finish() writes the screenshot and
// the frame statistics the options name and gives the exit code.
class GameRun {
public:
    GameRun(GameSession& session, const Options& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // One shown frame. False once the run is over (then it does nothing more).
    bool Step();
    bool over() const { return over_; }
    // Game frames run so far.
    long frames() const { return frames_; }
    // The stored level, or 0 before the player's data is installed.
    static int StoredLevel();

    // Screenshot and statistics; the exit code of the whole run. Call once, after the last
    // Step().
    int Finish();

private:
    bool GameFrame();
    bool WatchAutoplay();
    void NoteStartup();

    class AutoplayWatch;

    GameSession& session_;
    const Options options_;
    long frameLimit_ = -1;
    long frames_ = 0;
    int stepsPerFrame_ = 1;
    bool endsWithScript_ = false;
    double scriptDoneAt_ = -1.0;
    bool over_ = false;
    int exitCode_ = 0;
    std::unique_ptr<AutoplayWatch> watch_;
    std::unique_ptr<Autoplayer> player_;
    // Finds the first usable laboratory frame for the start-up figures of --stats.
    std::unique_ptr<Autoplayer> startupObserver_;
};

}  // namespace splice::app
