// The roadmap screens in the whole game at level 6 (the first course with a split), rendered at
// 540x960 on the offscreen driver:
//   BM_DrawStoredTurns         CPU time of drawing eleven stored turns on the win roadmap (the
//                              tree rebuilt from its templates, one walk old, two current)
//   BM_RunnerRoadmapFrame      one rendered race frame while the small roadmap pulses at the split
//   BM_SplitFrameWithout       the same frame with the small roadmap hidden, for comparison
//   BM_WinRoadmapFrame         one rendered win-sequence frame with the turn drawn on the large one
// The frame benchmarks also report the interface's draw commands of the last frame
// (ui_draws) and its triangles (ui_triangles).
// e.g. LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./roadmap_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "FrameFigures.hpp"
#include "app/GameSession.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/data/PlayerData.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/Runtime.hpp"
#include "game/progression/RoadmapScreen.hpp"
#include "game/progression/RoadmapSystem.hpp"
#include "game/progression/RunnerRoadmapScreen.hpp"
#include "game/runner/PathSplit.hpp"

using namespace splice;

namespace {

std::unique_ptr<app::GameSession> gSession;
std::string gError;

app::GameSession* Session(benchmark::State& state) {
    if (!gSession && gError.empty()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app::Options options;
        options.fixedDt = 1.0f / 60.0f;
        const auto folder = std::filesystem::temp_directory_path() /
                            ("splice-roadmap-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "prefs.json") << R"({"level":"{\"m_Version\":\"\",\"m_Value\":6}"})";
        options.dataDir = folder.string();
        int code = 0;
        gSession = app::GameSession::Start(options, nullptr, code);
        if (!gSession || gSession->headless()) {
            gError = "no rendered game here (exit code " + std::to_string(code) + ")";
            gSession.reset();
        } else {
            gSession->SetPresentEachFrame(false);
            gSession->world().RunFor(3.0);
        }
    }
    if (!gSession) {
        state.SkipWithError(gError.c_str());
    }
    return gSession.get();
}

PathSplit* Split(engine::World& world) {
    auto* race = world.FindObjectOfType<LaunchRunnerCommand>();
    Level* level = race ? race->activeLevel.Get() : nullptr;
    return level ? level->gameObject()->GetComponentInChildren<PathSplit>() : nullptr;
}

// Times the benchmark's frames in a row (see benchgame::FrameTimer) and reports them with the
// renderer's and the interface's figures of the last frame.
void TimeFrames(benchmark::State& state, app::GameSession& session) {
    benchgame::FrameTimer timer(session.window());
    for (auto _ : state) {
        timer.BeginFrame();
        session.Frame();
        timer.EndFrame();
    }
    timer.Report(state);
    benchgame::ReportRenderStats(state, session.renderer());
    const engine::UiDrawList& list = engine::UiSystem::Of(session.world()).drawList();
    state.counters["ui_draws"] = static_cast<double>(list.commands().size());
    state.counters["ui_triangles"] = static_cast<double>(list.indices().size() / 3);
}

void BM_DrawStoredTurns(benchmark::State& state) {
    app::GameSession* session = Session(state);
    if (!session) {
        return;
    }
    using D = RoadDirection;
    PlayerData::Instance().roadDirections.SetValue({D::Left, D::Right, D::Left, D::Left, D::Left,
                                                    D::Right, D::Right, D::Left, D::Right, D::Right,
                                                    D::Left});
    RoadmapSystem* system = RoadmapSystem::Instance();
    for (auto _ : state) {
        system->InitializeRoad();
        state.PauseTiming();
        session->Frame();  // the rows replaced are destroyed at the end of a frame
        state.ResumeTiming();
    }
    PlayerData::Instance().roadDirections.SetValue({});
}

void BM_RunnerRoadmapFrame(benchmark::State& state) {
    app::GameSession* session = Session(state);
    if (!session) {
        return;
    }
    engine::World& world = session->world();
    if (!Split(world)) {
        world.FindObjectOfType<Runtime>()->LaunchGameRunner();
        if (!world.RunUntil([&] { return Split(world) && Split(world)->IsWaitingForChoice(); },
                            90.0)) {
            state.SkipWithError("the race never reached its split");
            return;
        }
        // The first frames of a rendered game carry one-off uploads; they are not the
        // roadmap's cost.
        for (int i = 0; i < 120; ++i) {
            session->Frame();
        }
    }
    TimeFrames(state, *session);
}

void BM_SplitFrameWithout(benchmark::State& state) {
    app::GameSession* session = Session(state);
    auto* runner = session ? session->world().FindObjectOfType<RunnerRoadmapScreen>(true) : nullptr;
    PathSplit* split = session ? Split(session->world()) : nullptr;
    if (!runner || !split || !split->IsWaitingForChoice()) {
        state.SkipWithError("run BM_RunnerRoadmapFrame first: no split waiting");
        return;
    }
    runner->Hide(true);
    TimeFrames(state, *session);
}

void BM_WinRoadmapFrame(benchmark::State& state) {
    app::GameSession* session = Session(state);
    if (!session) {
        return;
    }
    engine::World& world = session->world();
    PathSplit* split = Split(world);
    if (!split || !split->IsWaitingForChoice()) {
        state.SkipWithError("run BM_RunnerRoadmapFrame first: no split waiting");
        return;
    }
    split->Select(RoadDirection::Right);
    auto* screen = world.FindObjectOfType<RoadmapScreen>(true);
    if (!world.RunUntil([&] { return screen->IsOkButtonShown(); }, 120.0)) {
        state.SkipWithError("the win roadmap never drew its turn");
        return;
    }
    TimeFrames(state, *session);
}

}  // namespace

BENCHMARK(BM_DrawStoredTurns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunnerRoadmapFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);
BENCHMARK(BM_SplitFrameWithout)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);
BENCHMARK(BM_WinRoadmapFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gSession.reset();  // before the process-wide records it uses go away
    return 0;
}
