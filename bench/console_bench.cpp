// The debug console's cost over a rendered race frame at 540x960, driven by the self-play
// (finger events only) from a fresh data folder, e.g.
//   LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./console_bench
//   BM_RaceFrameConsoleClosed   the console closed (no ImGui frame is built)
//   BM_RaceFrameConsoleLog      open on a full log (its 500 newest entries, three levels)
//   BM_RaceFrameConsolePage     open on a page of inputs, buttons and a drop-down (the
//                               "Config" command's page when one is registered)
// Between races the console is closed so that the self-play can reach the next one.
#include "SelfPlayGame.hpp"

#include <memory>

#include "engine/debug/DebugConsole.hpp"
#include "engine/debug/DebugConsoleView.hpp"

using namespace splice;

namespace {

benchgame::GameSlot gGame([](bool headless, std::string& error) {
    return benchgame::StartGame(headless, "splice-console-bench", "", error);
});

enum class Shown { Closed, Log, Page };

void FillLog(engine::DebugConsole& console) {
    for (size_t i = 0; i < engine::DebugConsole::kLogCapacity; ++i) {
        const engine::LogLevel level = i % 7 == 0   ? engine::LogLevel::Error
                                       : i % 3 == 0 ? engine::LogLevel::Warning
                                                    : engine::LogLevel::Info;
        console.Append({level, "Bench entry " + std::to_string(i) +
                                   ": the racer's lane changed and its speed is now 7.25"});
    }
}

void OpenPage(engine::DebugConsole& console) {
    if (console.Execute("Config")) {
        return;
    }
    static const auto page = [] {
        auto made = std::make_shared<engine::DebugPage>("Config");
        for (int i = 0; i < 12; ++i) {
            made->AddInput("switch" + std::to_string(i), std::to_string(i * 3), i,
                           [](int, std::string_view) {});
        }
        for (int i = 0; i < 6; ++i) {
            made->AddButton("Action " + std::to_string(i), [] {});
        }
        made->AddDropdown("Language", {"English", "Russian", "German"}, 0, [](int) {});
        return made;
    }();
    console.PushPage(page);
}

void ConsoleFrames(benchmark::State& state, Shown shown) {
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    while (console.currentPage()) {
        console.PopPage();
    }
    if (shown == Shown::Log) {
        FillLog(console);
    } else if (shown == Shown::Page) {
        OpenPage(console);
    }
    benchgame::Game* game = gGame.For(false, state);
    engine::DebugConsoleView* view =
        game ? engine::DebugConsoleView::Of(game->session->world()) : nullptr;
    const std::int64_t builtBefore = view ? view->framesBuilt() : 0;
    benchgame::TimeFrames(
        state, game,
        [&](engine::World& world) {
            const bool racing = benchgame::RunningRace(world) != nullptr;
            if (racing && shown != Shown::Closed) {
                console.Show();
            } else {
                console.Hide();
            }
            return racing;
        },
        "race started");
    // How many of the timed frames built a console frame (0 closed).
    state.counters["console_frames"] =
        benchmark::Counter(static_cast<double>(view ? view->framesBuilt() - builtBefore : 0),
                           benchmark::Counter::kAvgIterations);
    console.Hide();
}

void BM_RaceFrameConsoleClosed(benchmark::State& state) {
    ConsoleFrames(state, Shown::Closed);
}
void BM_RaceFrameConsoleLog(benchmark::State& state) {
    ConsoleFrames(state, Shown::Log);
}
void BM_RaceFrameConsolePage(benchmark::State& state) {
    ConsoleFrames(state, Shown::Page);
}

}  // namespace

BENCHMARK(BM_RaceFrameConsoleClosed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RaceFrameConsoleLog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RaceFrameConsolePage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gGame.Reset();  // the game goes before the program's statics do
    benchmark::Shutdown();
    return 0;
}
