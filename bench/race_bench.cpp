// The race as the player sees it, driven by the self-play (finger events only) from a fresh
// data folder: the laboratory is played through, then frames are measured while a race runs.
//   BM_RaceFrameHeadless    CPU time of one race frame on the headless backend
//   BM_RaceFrameRendered    one rendered race frame at 540x960, e.g.
//                           LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./race_bench
//   BM_LevelAutoplayHeadless  one whole level (laboratory, race, win sequence) played headless;
//                             game_s_per_real_s is the throughput
// Peak memory over whole runs comes from the game itself: --autoplay 5 --stats FILE.
#include "SelfPlayGame.hpp"

#include "game/data/PlayerData.hpp"
#include "game/flow/Level.hpp"

using namespace splice;
using benchgame::Game;

namespace {

benchgame::GameSlot gGame([](bool headless, std::string& error) {
    return benchgame::StartGame(headless, "splice-race-bench", "", error);
});

void RaceFrames(benchmark::State& state, bool headless) {
    double racers = 0.0;
    benchgame::TimeFrames(
        state, gGame.For(headless, state),
        [](engine::World& world) { return benchgame::RunningRace(world) != nullptr; },
        "race started",
        [&](Game& game) {
            if (LaunchRunnerCommand* race = benchgame::RunningRace(game.session->world())) {
                if (Level* level = race->activeLevel.Get()) {
                    racers = static_cast<double>(level->Controllers().size());
                }
            }
        });
    state.counters["racers"] = racers;
}

void BM_RaceFrameHeadless(benchmark::State& state) {
    RaceFrames(state, true);
}
void BM_RaceFrameRendered(benchmark::State& state) {
    RaceFrames(state, false);
}

void BM_LevelAutoplayHeadless(benchmark::State& state) {
    Game* game = gGame.For(true, state);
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
            benchgame::PlayFrame(*game);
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
    gGame.Reset();  // the game goes before the program's statics do
    benchmark::Shutdown();
    return 0;
}
