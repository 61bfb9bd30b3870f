#pragma once

// The whole game played by the self-play (finger events only) for the benchmarks: started on a
// fresh data folder, played until the scene to measure is up, then timed frame by frame. One
// game per process at a time, because the player record and the kit are process-wide.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "FrameFigures.hpp"
#include "app/GameSession.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "game/devtools/Autoplayer.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"

namespace benchgame {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    std::unique_ptr<splice::app::GameSession> session;
    std::unique_ptr<splice::Autoplayer> player;
    bool headless = true;
};

// A fresh data folder "<temp>/<folder>-<pid>-<backend>", holding `prefs` as the store when given.
inline std::unique_ptr<Game> StartGame(bool headless, const std::string& folder,
                                       const std::string& prefs, std::string& error) {
    splice::app::Options options;
    options.headless = headless;
    options.fixedDt = kFrame;
    const auto dataDir =
        std::filesystem::temp_directory_path() /
        (folder + "-" + std::to_string(getpid()) + (headless ? "-headless" : "-gl"));
    options.dataDir = dataDir.string();
    std::filesystem::remove_all(dataDir);
    if (!prefs.empty()) {
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "prefs.json") << prefs;
    }
    int code = 0;
    auto game = std::make_unique<Game>();
    game->headless = headless;
    game->session = splice::app::GameSession::Start(options, nullptr, code);
    if (!game->session) {
        error = "the game did not start (exit code " + std::to_string(code) + ")";
        return nullptr;
    }
    // A window paces to the display; the benchmark wants the frame's own cost.
    game->session->SetPresentEachFrame(false);
    game->player = std::make_unique<splice::Autoplayer>(game->session->world());
    return game;
}

inline void PlayFrame(Game& game) {
    game.session->Frame();
    game.player->Update();
}

using Reached = std::function<bool(engine::World&)>;

// The running race's command, or null between races (looked up, never created).
inline splice::LaunchRunnerCommand* RunningRace(engine::World& world) {
    auto* command = world.FindObjectOfType<splice::LaunchRunnerCommand>();
    return command && command->initialized ? command : nullptr;
}

// Plays on until `reached` holds; false (with the reason) when it does not within ten minutes.
inline bool PlayUntil(Game& game, const Reached& reached, const std::string& what,
                      std::string& error) {
    for (int i = 0; i < 60 * 600; ++i) {
        if (reached(game.session->world())) {
            return true;
        }
        PlayFrame(game);
    }
    error = "no " + what + " within ten minutes of play (self-play: " + game.player->Status() + ")";
    return false;
}

// The game of the program, made again when the other backend is asked for.
class GameSlot {
public:
    using Starter = std::function<std::unique_ptr<Game>(bool headless, std::string& error)>;

    explicit GameSlot(Starter starter) : starter_(std::move(starter)) {}

    Game* For(bool headless, benchmark::State& state) {
        if (!game_ || game_->headless != headless) {
            if (!headless) {
                setenv("SDL_VIDEODRIVER", "offscreen", 0);
            }
            game_.reset();
            error_.clear();
            game_ = starter_(headless, error_);
        }
        if (!game_) {
            state.SkipWithError(error_.c_str());
        }
        return game_.get();
    }
    // Before the program's statics go.
    void Reset() { game_.reset(); }

private:
    Starter starter_;
    std::unique_ptr<Game> game_;
    std::string error_;
};

// Times the game's frame while `reached` holds (playing on to it whenever it does not), the
// self-play that drives it looking on (untimed, unless frames are presented: see FrameTimer).
// Reports ms_per_frame (wall), cpu_ms_per_frame (every thread) and, rendered, the draw calls
// and state changes of the last frame; `afterFrame` may add counters.
inline void TimeFrames(benchmark::State& state, Game* game, const Reached& reached,
                       const std::string& what,
                       const std::function<void(Game&)>& afterFrame = nullptr) {
    if (!game) {
        return;
    }
    FrameTimer timer(game->headless ? nullptr : game->session->window());
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        if (!PlayUntil(*game, reached, what, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        timer.BeginFrame();
        game->session->Frame();
        timer.EndFrame();
        state.PauseTiming();
        game->player->Update();
        if (afterFrame) {
            afterFrame(*game);
        }
        state.ResumeTiming();
    }
    timer.Report(state);
    if (!game->headless) {
        ReportRenderStats(state, game->session->renderer());
    }
}

}  // namespace benchgame
