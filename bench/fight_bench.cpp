// The fight as the player sees it, driven by the self-play (finger events only): the game starts
// at the first fight level of the default list (the 4th; the stored record is set before start),
// the laboratory is played through, then frames are measured while the two fighters trade hits
// (taps three times a second, super hits when their buttons glow, hit effects from the pools).
//   BM_FightFrameHeadless   CPU time of one fight frame on the headless backend
//   BM_FightFrameRendered   one rendered fight frame at 540x960, e.g.
//                           LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./fight_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/GameSession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/Renderer.hpp"
#include "game/devtools/Autoplayer.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FightingStage.hpp"

using namespace splice;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames measured per run: five seconds of one fight, well inside its length.
constexpr int kFightFrames = 300;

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
        (std::filesystem::temp_directory_path() /
         ("splice-fight-bench-" + std::to_string(getpid()) + (headless ? "-headless" : "-gl")))
            .string();
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    // The first fight's laboratory, its hints already seen and two super-hit morphs owned.
    std::ofstream(std::filesystem::path(options.dataDir) / "prefs.json") << R"({
      "items": "{\"m_Version\":\"0.1.0\",\"m_Value\":[{\"name\":\"Frog\",\"isNew\":false},{\"name\":\"Cheetah\",\"isNew\":false},{\"name\":\"Duck\",\"isNew\":false},{\"name\":\"Gecko\",\"isNew\":true},{\"name\":\"Bird\",\"isNew\":true},{\"name\":\"Shark\",\"isNew\":true},{\"name\":\"Gorilla\",\"isNew\":true},{\"name\":\"Crab\",\"isNew\":true}]}",
      "level": "{\"m_Version\":\"0.1.0\",\"m_Value\":4}",
      "tutorials": "{\"m_Version\":\"0.1.0\",\"m_Value\":{\"swipeIngredientsShowed\":true,\"tapIngredientShowed\":true,\"moveInjectorShowed\":false,\"tapScreenSideRoadmapShowed\":false,\"tapToPlayButtonShowed\":true,\"fightingTutorialShowed\":false}}"
    })";
    int code = 0;
    auto game = std::make_unique<Game>();
    game->headless = headless;
    game->session = app::GameSession::Start(options, nullptr, code);
    if (!game->session) {
        error = "the game did not start (exit code " + std::to_string(code) + ")";
        return nullptr;
    }
    game->session->SetPresentEachFrame(false);
    game->player = std::make_unique<Autoplayer>(game->session->world());
    return game;
}

// The stage of a fight in progress (both fighters standing, past the walk-in), or null.
FightingStage* RunningFight(engine::World& world) {
    auto* stage = world.FindObjectOfType<FightingStage>();
    if (!stage || !stage->gameObject()->activeInHierarchy()) {
        return nullptr;
    }
    using State = Fighter::FighterState;
    for (Fighter* fighter : {stage->PlayerFighter(), stage->BotFighter()}) {
        if (!fighter || fighter->State() == State::WalkToOpponent ||
            fighter->State() == State::Dead || fighter->State() == State::Dancing) {
            return nullptr;
        }
    }
    return stage;
}

void PlayFrame(Game& game) {
    game.session->Frame();
    game.player->Update();
}

bool PlayToFight(Game& game, std::string& error) {
    for (int i = 0; i < 60 * 600; ++i) {
        if (RunningFight(game.session->world())) {
            return true;
        }
        PlayFrame(game);
    }
    error =
        "no fight started within ten minutes of play (self-play: " + game.player->Status() + ")";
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

void FightFrames(benchmark::State& state, bool headless) {
    Game* game = GameFor(headless, state);
    if (!game) {
        return;
    }
    double totalMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        if (!PlayToFight(*game, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        game->session->Frame();
        if (!headless) {
            engine::gl::Finish();
        }
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.PauseTiming();
        game->player->Update();
        state.ResumeTiming();
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(totalMs, benchmark::Counter::kAvgIterations);
    if (!headless) {
        state.counters["draw_calls"] = game->session->renderer().stats().drawCalls;
    }
}

void BM_FightFrameHeadless(benchmark::State& state) {
    FightFrames(state, true);
}
void BM_FightFrameRendered(benchmark::State& state) {
    FightFrames(state, false);
}

}  // namespace

BENCHMARK(BM_FightFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(kFightFrames);
BENCHMARK(BM_FightFrameRendered)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kFightFrames);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gGame.reset();
    benchmark::Shutdown();
    return 0;
}
