// The race as the player sees it, driven by the self-play (finger events only) from a fresh
// data folder: the laboratory is played through, then frames are measured while a race runs.
//   BM_RaceFrameHeadless    CPU time of one race frame on the headless backend
//   BM_RaceFrameRendered    one rendered race frame at 540x960, e.g.
//                           LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./race_bench
//   BM_LevelAutoplayHeadless  one whole level (laboratory, race, win sequence) played headless;
//                             game_s_per_real_s is the throughput
// Peak memory over whole runs comes from the game itself: --autoplay 5 --stats FILE.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameSession.hpp"
#include "engine/core/World.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/Renderer.hpp"
#include "game/data/PlayerData.hpp"
#include "game/devtools/Autoplayer.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/Level.hpp"

using namespace splice;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<Autoplayer> player;
    bool headless = true;
};

std::unique_ptr<Game> gGame;
std::string gError;

std::unique_ptr<Game> StartGame(bool headless, std::string& error) {
    app::Options options;
    options.headless = headless;
    options.fixedDt = kFrame;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("splice-race-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::remove_all(options.dataDir);
    int code = 0;
    auto game = std::make_unique<Game>();
    game->headless = headless;
    game->session = app::GameSession::Start(options, nullptr, code);
    if (!game->session) {
        error = "the game did not start (exit code " + std::to_string(code) + ")";
        return nullptr;
    }
    // A window paces to the display; the benchmark wants the frame's own cost.
    game->session->SetPresentEachFrame(false);
    game->player = std::make_unique<Autoplayer>(game->session->world());
    return game;
}

// The running race's command, or null between races (looked up, never created).
LaunchRunnerCommand* RunningRace(engine::World& world) {
    auto* command = world.FindObjectOfType<LaunchRunnerCommand>();
    return command && command->initialized ? command : nullptr;
}

void PlayFrame(Game& game) {
    game.session->Frame();
    game.player->Update();
}

// Plays on until a race runs; false (with the reason) when none comes within ten minutes.
bool PlayToRace(Game& game, std::string& error) {
    for (int i = 0; i < 60 * 600; ++i) {
        if (RunningRace(game.session->world())) {
            return true;
        }
        PlayFrame(game);
    }
    error = "no race started within ten minutes of play (self-play: " + game.player->Status() + ")";
    return false;
}

Game* GameFor(bool headless, benchmark::State& state) {
    if (!gGame || gGame->headless != headless) {
        if (!headless) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        gGame.reset();  // one game at a time: the player record and the kit are process-wide
        gError.clear();
        gGame = StartGame(headless, gError);
    }
    if (!gGame) {
        state.SkipWithError(gError.c_str());
    }
    return gGame.get();
}

void RaceFrames(benchmark::State& state, bool headless) {
    Game* game = GameFor(headless, state);
    if (!game) {
        return;
    }
    double totalMs = 0.0;
    double racers = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        if (!PlayToRace(*game, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        // The game's frame only; the self-play that drives it looks on afterwards, untimed.
        const auto start = std::chrono::steady_clock::now();
        game->session->Frame();
        if (!headless) {
            engine::gl::Finish();  // count the rasterising, not only the submission
        }
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.PauseTiming();
        game->player->Update();
        state.ResumeTiming();
        if (LaunchRunnerCommand* race = RunningRace(game->session->world())) {
            if (Level* level = race->activeLevel.Get()) {
                racers = static_cast<double>(level->Controllers().size());
            }
        }
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    state.counters["racers"] = racers;
    if (!headless) {
        state.counters["draw_calls"] = game->session->renderer().stats().drawCalls;
    }
}

void BM_RaceFrameHeadless(benchmark::State& state) {
    RaceFrames(state, true);
}
void BM_RaceFrameRendered(benchmark::State& state) {
    RaceFrames(state, false);
}

void BM_LevelAutoplayHeadless(benchmark::State& state) {
    Game* game = GameFor(true, state);
    if (!game) {
        return;
    }
    double gameSeconds = 0.0;
    double realSeconds = 0.0;
    for (auto _ : state) {
        const int level = PlayerData::Instance().level.Value();
        const double gameStart = game->session->world().time().time();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 900 && PlayerData::Instance().level.Value() == level; ++i) {
            PlayFrame(*game);
        }
        realSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += game->session->world().time().time() - gameStart;
        if (PlayerData::Instance().level.Value() == level) {
            state.SkipWithError(
                ("the level did not end (self-play: " + game->player->Status() + ")").c_str());
            break;
        }
    }
    state.counters["game_s_per_real_s"] = realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0;
    state.counters["game_s_per_level"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_RaceFrameHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_LevelAutoplayHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RaceFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gGame.reset();  // the game goes before the program's statics do
    benchmark::Shutdown();
    return 0;
}
