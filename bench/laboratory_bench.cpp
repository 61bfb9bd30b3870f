// The laboratory as the player sees it: the main scene's laboratory with 20 flasks on the
// carousel and an injection running (a new one starts whenever the last has ended).
//   BM_LaboratoryFrameHeadless  CPU time of one frame on the headless backend
//   BM_LaboratoryFrameRendered  one rendered frame at 540x960, e.g.
//                               LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./laboratory_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "FrameFigures.hpp"
#include "app/GameSession.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Renderer.hpp"
#include "game/data/Database.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/LevelIngredient.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "game/laboratory/IngredientSwiper.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/Laboratory.hpp"

using namespace splice;

namespace {

constexpr int kFlasks = 20;

std::unique_ptr<app::GameSession> gSession;
bool gHeadless = true;
std::string gError;

std::unique_ptr<app::GameSession> StartLaboratory(bool headless, std::string& error) {
    app::Options options;
    options.headless = headless;
    options.fixedDt = 1.0f / 60.0f;
    options.dataDir =
        (std::filesystem::temp_directory_path() / ("splice-lab-bench-" + std::to_string(getpid())))
            .string();
    std::filesystem::remove_all(options.dataDir);
    int code = 0;
    auto session = app::GameSession::Start(options, nullptr, code);
    if (!session) {
        error = "the game did not start (exit code " + std::to_string(code) + ")";
        return nullptr;
    }
    // Start-up: the loading bar, the kit and the main scene.
    // Looked up, never created: asking a singleton for its instance would make one.
    const auto laboratory = [&session]() -> Laboratory* {
        auto* runtime = session->world().FindObjectOfType<Runtime>();
        return runtime ? runtime->Laboratory() : nullptr;
    };
    for (int i = 0; i < 240 && !laboratory(); ++i) {
        session->world().Step(1.0f / 60.0f);
    }
    session->world().StepFrames(30);
    Laboratory* lab = laboratory();
    if (!lab || !lab->IngredientsBox() || !lab->IngredientSelector()) {
        error = "no laboratory in the main scene";
        return nullptr;
    }
    // Every flask free (the tutorial flags set), twenty of them on the active carousel.
    PlayerData::Instance().tutorials.Modify([](PlayerData::Tutorial& t) {
        t.tapIngredientShowed = t.swipeIngredientsShowed = t.moveInjectorShowed = true;
    });
    std::vector<LevelIngredient> level;
    if (auto* ingredients = Database::GetCollection<IngredientsDatabase>()) {
        for (const auto& data : ingredients->datas) {
            if (data && static_cast<int>(level.size()) < kFlasks) {
                level.push_back(LevelIngredient{data, IngredientType::Open});
            }
        }
    }
    lab->IngredientsBox()->SpawnIngredients(level);
    lab->IngredientsBox()->OpenAllInradients();
    std::vector<Ingredient*> flasks;
    for (const auto& flask : lab->IngredientsBox()->SpawnedIngredients()) {
        if (flask) {
            flasks.push_back(flask.Get());
        }
    }
    if (IngredientSwiper* swiper = lab->IngredientSelector()->ActiveIngredientSwiper()) {
        swiper->Launch(flasks, 0.3f);
    }
    session->world().StepFrames(30);
    return session;
}

// Keeps an injection running: when the injector is idle, the next full flask is taken.
void KeepInjecting(size_t& next) {
    Laboratory* lab = Runtime::Instance()->Laboratory();
    if (Injector::isActive || Ingredient::isPicked || !lab->IngredientsBox()) {
        return;
    }
    const auto& flasks = lab->IngredientsBox()->SpawnedIngredients();
    for (size_t tries = 0; tries < flasks.size(); ++tries) {
        Ingredient* flask = flasks[next++ % flasks.size()].Get();
        if (flask && !flask->IsEmpty()) {
            flask->Pick();
            return;
        }
    }
    for (const auto& flask : flasks) {  // all used: fill them again
        if (flask) {
            flask->TakeLiquid();
        }
    }
}

void RunFrames(benchmark::State& state, bool headless) {
    if (!headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // The benchmark library calls this several times; the game starts once per backend, as a
    // player's does (one game at a time: the player record and the kit are process-wide).
    if (!gSession || gHeadless != headless) {
        gSession.reset();
        gHeadless = headless;
        gError.clear();
        gSession = StartLaboratory(headless, gError);
    }
    if (!gSession) {
        state.SkipWithError(gError.c_str());
        return;
    }
    app::GameSession* session = gSession.get();
    size_t next = 0;
    benchgame::FrameTimer timer(headless ? nullptr : session->window());
    for (auto _ : state) {
        KeepInjecting(next);
        timer.BeginFrame();
        session->world().Step(1.0f / 60.0f);
        timer.EndFrame();
    }
    timer.Report(state);
    if (!headless) {
        benchgame::ReportRenderStats(state, session->renderer());
    }
}

void BM_LaboratoryFrameHeadless(benchmark::State& state) {
    RunFrames(state, true);
}
void BM_LaboratoryFrameRendered(benchmark::State& state) {
    RunFrames(state, false);
}

}  // namespace

BENCHMARK(BM_LaboratoryFrameHeadless)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_LaboratoryFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gSession.reset();  // the game goes before the program's statics do
    benchmark::Shutdown();
    return 0;
}
