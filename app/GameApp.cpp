#include "app/GameApp.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "game/data/PlayerData.hpp"
#include "game/devtools/Autoplayer.hpp"
#include "game/flow/CommandInvoker.hpp"

namespace splice::app {
namespace {

// Watches the stored level number during --autoplay: done after the requested number of
// levels, stuck after two minutes of game time in which nothing moved on (no level completed,
// no gesture of the self-play, the player's racer no further along).
class AutoplayWatch {
public:
    static constexpr double kStuckSeconds = 120.0;

    AutoplayWatch(int levels, int startLevel) : levels_(levels), startLevel_(startLevel) {}

    enum class Verdict { Playing, Done, Stuck };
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

// What the game is busy with, for the autoplay's stuck report: the phase commands running.
std::string RunningPhases(engine::World& world) {
    auto* invoker = world.FindObjectOfType<CommandInvoker>(true);
    if (!invoker) {
        return "no command invoker in the scene";
    }
    std::string names;
    for (const auto& command : invoker->ActiveCommands()) {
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

int StoredLevel() {
    return PlayerData::IsInitialized() ? PlayerData::Instance().level.Value() : 0;
}

}  // namespace

int RunGame(const Options& options, const char* argv0) {
    int startCode = kExitDone;
    std::unique_ptr<GameSession> session = GameSession::Start(options, argv0, startCode);
    if (!session) {
        return startCode;
    }
    engine::World& world = session->world();
    const bool headless = session->headless();

    // The frame loop.
    const long frameLimit = options.frames.value_or(
        options.autoplayLevels || !options.scriptFile.empty() || !headless ? -1 : 600);
    std::optional<AutoplayWatch> autoplay;
    std::optional<Autoplayer> player;
    if (options.autoplayLevels) {
        autoplay.emplace(*options.autoplayLevels, StoredLevel());
        player.emplace(world);
    }
    // Headless, nothing else would end a script run without a frame limit.
    const bool endsWithScript =
        headless && !options.scriptFile.empty() && !options.frames && !options.autoplayLevels;
    double scriptDoneAt = -1.0;
    int exitCode = kExitDone;
    for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        if (!session->Frame()) {
            break;
        }
        if (endsWithScript && session->input().script().finished()) {
            const double now = world.time().unscaledTime();
            scriptDoneAt = scriptDoneAt < 0.0 ? now : scriptDoneAt;
            if (now - scriptDoneAt >= kScriptTailSeconds) {
                engine::Log::Info("Script played to its end");
                break;
            }
        }
        if (autoplay) {
            player->Update();
            if (player->EndedAtRaceLaunch()) {
                engine::Log::Info(
                    "Autoplay: level {0}'s laboratory played up to the race launch; this build "
                    "has no race yet, so the self-play ends here",
                    StoredLevel());
                break;
            }
            const auto verdict =
                autoplay->Check(StoredLevel(), player->ProgressMark(), world.time().time());
            if (verdict == AutoplayWatch::Verdict::Done) {
                engine::Log::Info("Autoplay: {0} level(s) played", *options.autoplayLevels);
                break;
            }
            if (verdict == AutoplayWatch::Verdict::Stuck) {
                engine::Log::Error(
                    "Autoplay stuck: nothing moved on in {0} s of game time (still at level "
                    "{1}, scene '{2}', {3}; self-play {4})",
                    AutoplayWatch::kStuckSeconds, StoredLevel(),
                    world.activeScene() ? world.activeScene()->name() : std::string("none"),
                    RunningPhases(world), player->Status());
                exitCode = kExitStuck;
                break;
            }
        }
    }
    engine::Log::Info("Stopped after {0} frames ({1:.2f} s of game time)",
                      world.time().frameCount(), world.time().time());

    if (!options.screenshotFile.empty()) {
        std::string error;
        if (!session->SaveScreenshot(options.screenshotFile, error)) {
            engine::Log::Error("Screenshot not written: {0}", error);
        } else {
            engine::Log::Info("Screenshot written to {0}", options.screenshotFile);
        }
    }
    if (session->frameStats()) {
        std::string error;
        if (!session->WriteStats(error)) {
            std::fprintf(stderr, "splice-sprint: %s\n", error.c_str());
            // The run's own verdict (stuck) outranks a lost report.
            exitCode = exitCode == kExitDone ? kExitStatsNotWritten : exitCode;
        } else {
            engine::Log::Info("Frame statistics written to {0}", options.statsFile);
        }
    }
    return exitCode;
}

}  // namespace splice::app
