/*
 * Drives one session frame by frame until something ends the run, then turns the outcome into
 * output files and an exit code. Each shown frame is a batch of game frames, and the first of them
 * to report an end closes the run for good. After every game frame the start-up figures, the
 * script's end and the autoplay are looked at in that order, all reading the state the session's
 * frame has just left behind. The session must be fully built beforehand and outlive the run,
 * which holds only a reference to it.
 */
#include "app/GameRun.hpp"

#include <cstdio>
#include <string>

#include "app/FrameStats.hpp"
#include "app/GameApp.hpp"
#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "game/data/PlayerData.hpp"
#include "game/devtools/Autoplayer.hpp"
#include "game/flow/CommandInvoker.hpp"

namespace splice::app {
namespace {

// What the game is busy with, for the autoplay's stuck report: the phase commands running.
std::string RunningPhases(engine::World& world) {
    auto* invoker = world.FindObjectOfType<CommandInvoker>(true);
    if (!invoker) {
        return "no command invoker in the scene";
    }
    std::string names;
    for (const auto& command : invoker->ActiveCommands()) {
        // Commands that are not engine objects have no type name to give and are left out, so the
        // fallback text below also covers a list made up only of those.
        if (auto* object = dynamic_cast<engine::Object*>(command.Get())) {
            names += names.empty() ? "" : ", ";
            names += object->TypeName();
        }
    }
    return names.empty() ? "no phase command running" : "running: " + names;
}

// How long a headless script run goes on after the script's last event, so that what the last
// event started can be seen in the log and the stats.
constexpr double kScriptTailSeconds = 1.0;

}  // namespace

// Watches the stored level number during --autoplay: done after the requested number of
// levels, stuck after two minutes of game time in which nothing moved on (no level completed,
// no gesture of the self-play, the player's racer no further along).
class GameRun::AutoplayWatch {
public:
    static constexpr double kStuckSeconds = 120.0;

    AutoplayWatch(int levels, int startLevel) : levels_(levels), startLevel_(startLevel) {}

    enum class Verdict { Playing, Done, Stuck };
    // Any change of level or mark restarts the stuck clock, and the starting values of -1 make the
    // first call with a real level do so too. With a start at level 3 and 2 levels asked for,
    // level 5 is done. If the last change came at 10 s, the verdict turns to stuck only past 130
    // s. Done is tested first, so it wins over stuck.
    Verdict Check(int level, long progressMark, double gameTime) {
        if (level != lastLevel_ || progressMark != lastMark_) {
            lastLevel_ = level;
            lastMark_ = progressMark;
            lastProgress_ = gameTime;
        }
        if (level - startLevel_ >= levels_) {
            return Verdict::Done;
        }
        return gameTime - lastProgress_ > kStuckSeconds ? Verdict::Stuck : Verdict::Playing;
    }

private:
    int levels_;
    int startLevel_;
    int lastLevel_ = -1;
    long lastMark_ = -1;
    double lastProgress_ = 0.0;
};

int GameRun::StoredLevel() {
    return PlayerData::IsInitialized() ? PlayerData::Instance().level.Value() : 0;
}

GameRun::GameRun(GameSession& session, const Options& options)
    : session_(session), options_(options) {
    const bool headless = session_.headless();
    // An explicit frame count always wins. Otherwise -1 means no limit, and only a headless run
    // with neither autoplay nor script gets 600 frames, which is 10 s of game time at the default
    // 1/60 s step.
    frameLimit_ = options_.frames.value_or(
        options_.autoplayLevels || !options_.scriptFile.empty() || !headless ? -1 : 600);
    stepsPerFrame_ = options_.stepsPerFrame;
    if (options_.autoplayLevels) {
        // The level stored now is the baseline the played levels are counted from, so the player's
        // data has to be installed before this constructor runs.
        watch_ = std::make_unique<AutoplayWatch>(*options_.autoplayLevels, StoredLevel());
        player_ = std::make_unique<Autoplayer>(session_.world());
    }
    // Headless, nothing else would end a script run without a frame limit.
    endsWithScript_ =
        headless && !options_.scriptFile.empty() && !options_.frames && !options_.autoplayLevels;
}

GameRun::~GameRun() = default;

bool GameRun::Step() {
    if (over_) {
        return false;
    }
    const bool presents = session_.presentEachFrame();
    for (int step = 0; step < stepsPerFrame_ && !over_; ++step) {
        const bool last = step + 1 == stepsPerFrame_;
        session_.renderer().SetDrawing(last);
        // With 4 steps, frames 1 to 3 are neither drawn nor presented. A host that switched
        // presenting off keeps it off for the last one as well.
        session_.SetPresentEachFrame(presents && last);
        over_ = !GameFrame();
    }
    // A run that ends in the middle of a batch leaves both switches off, so they are put back here
    // whatever stopped the loop.
    session_.renderer().SetDrawing(true);
    session_.SetPresentEachFrame(presents);
    return !over_;
}

bool GameRun::GameFrame() {
    // Tested before the frame so that a limit of 0 runs none; the test at the end lets the last
    // allowed frame report the end itself, without a further call.
    if (frameLimit_ >= 0 && frames_ >= frameLimit_) {
        return false;
    }
    if (!session_.Frame()) {
        return false;
    }
    ++frames_;
    NoteStartup();
    engine::World& world = session_.world();
    if (endsWithScript_ && session_.input().script().finished()) {
        const double now = world.time().unscaledTime();
        // Latches the time of the first frame that finds the script finished; negative means not
        // yet. Unscaled time keeps the tail independent of the game's time scale: finished at
        // 12.0, the run ends with the first frame at 13.0 or later.
        scriptDoneAt_ = scriptDoneAt_ < 0.0 ? now : scriptDoneAt_;
        if (now - scriptDoneAt_ >= kScriptTailSeconds) {
            engine::Log::Info("Script played to its end");
            return false;
        }
    }
    if (watch_ && !WatchAutoplay()) {
        return false;
    }
    return frameLimit_ < 0 || frames_ < frameLimit_;
}

void GameRun::NoteStartup() {
    FrameStats* stats = session_.frameStats();
    if (!stats || stats->startupNoted()) {
        return;
    }
    // Taken before an observer is built, so that its construction does not count towards the
    // figures.
    const double now = FrameStats::MsSinceProcessStart();
    if (!stats->firstFrameNoted()) {
        stats->NoteFirstFrame(now);
    }
    // An autoplay run already has a player that can answer the question. Other runs get one that
    // is only queried and never updated, so it does not play the game.
    if (!player_ && !startupObserver_) {
        startupObserver_ = std::make_unique<Autoplayer>(session_.world());
    }
    const Autoplayer& observer = player_ ? *player_ : *startupObserver_;
    engine::Vec2 flask;
    if (observer.FlaskTapPoint(flask)) {
        stats->NoteLaboratory(now);
        startupObserver_.reset();
    }
}

bool GameRun::WatchAutoplay() {
    engine::World& world = session_.world();
    // The player acts first, so the mark and status read below belong to this frame. It exists
    // whenever the watch does, as the constructor makes both together.
    player_->Update();
    if (player_->EndedAtRaceLaunch()) {
        engine::Log::Info(
            "Autoplay: level {0}'s laboratory played up to the race launch; this build has no "
            "race yet, so the self-play ends here",
            StoredLevel());
        return false;
    }
    // Uses the world's game time, which stands still while the session is paused in the
    // background, so time away does not count as stuck.
    const auto verdict = watch_->Check(StoredLevel(), player_->ProgressMark(), world.time().time());
    if (verdict == AutoplayWatch::Verdict::Done) {
        engine::Log::Info("Autoplay: {0} level(s) played", *options_.autoplayLevels);
        return false;
    }
    if (verdict == AutoplayWatch::Verdict::Stuck) {
        engine::Log::Error(
            "Autoplay stuck: nothing moved on in {0} s of game time (still at level {1}, scene "
            "'{2}', {3}; self-play {4})",
            AutoplayWatch::kStuckSeconds, StoredLevel(),
            world.activeScene() ? world.activeScene()->name() : std::string("none"),
            RunningPhases(world), player_->Status());
        exitCode_ = kExitStuck;
        return false;
    }
    return true;
}

int GameRun::Finish() {
    over_ = true;
    // Has to come before the failure code is read: a run shorter than the checks would otherwise
    // end without their result. A stuck verdict already set is kept over a content failure.
    session_.CompleteContentCheck();
    if (exitCode_ == kExitDone) {
        exitCode_ = session_.failureCode();
    }
    engine::World& world = session_.world();
    engine::Log::Info("Stopped after {0} frames ({1:.2f} s of game time)",
                      world.time().frameCount(), world.time().time());
    if (!options_.screenshotFile.empty()) {
        std::string error;
        // A failed screenshot is only logged and leaves the exit code as it is, unlike lost
        // statistics below.
        if (!session_.SaveScreenshot(options_.screenshotFile, error)) {
            engine::Log::Error("Screenshot not written: {0}", error);
        } else {
            engine::Log::Info("Screenshot written to {0}", options_.screenshotFile);
        }
    }
    if (session_.frameStats()) {
        std::string error;
        if (!session_.WriteStats(error)) {
            std::fprintf(stderr, "splice-sprint: %s\n", error.c_str());
            // The run's own verdict (stuck) outranks a lost report.
            exitCode_ = exitCode_ == kExitDone ? kExitStatsNotWritten : exitCode_;
        } else {
            engine::Log::Info("Frame statistics written to {0}", options_.statsFile);
        }
    }
    return exitCode_;
}

}  // namespace splice::app
