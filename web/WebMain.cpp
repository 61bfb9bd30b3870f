// The browser program. The page (web/page/) has mounted the player's folder /data (IndexedDB
// through IDBFS, or memory where the browser has none) and preloaded the content under
// /content before main() runs. main() reads the page address's query as options, starts the
// same GameSession as the desktop program and hands the frames to the browser: each animation
// frame runs one GameRun step, and the browser shows the canvas when the callback returns.
//
// The page talks to the program through Module.splice* callbacks (see page.js) and these
// exported functions:
//   splice_web_set_hidden(1 or 0)  pause (the page is hidden) or go on;
//   splice_web_status()            one JSON object about the running game, for tests and tools.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FrameStats.hpp"
#include "app/GameApp.hpp"
#include "app/GameRun.hpp"
#include "app/GameSession.hpp"
#include "app/UrlQuery.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/storage/FileWriteHook.hpp"
#include "game/devtools/Autoplayer.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LaunchLaboratoryCommand.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/WinCommand.hpp"

// clang-format off
EM_JS(void, SpliceReport, (const char* kind, const char* text), {
    if (Module.spliceReport) Module.spliceReport(UTF8ToString(kind), UTF8ToString(text));
});
EM_JS(void, SpliceLog, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level >= 2) console.error(line); else if (level == 1) console.warn(line); else console.log(line);
});
EM_JS(void, SpliceFlushStorage, (), {
    if (Module.spliceFlushStorage) Module.spliceFlushStorage();
});
EM_JS(char*, SpliceQuery, (), {
    var query = (Module.spliceQuery !== undefined) ? Module.spliceQuery : window.location.search;
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});
// clang-format on

// Keeps the runtime helpers SDL2 needs (web/library_splice.js).
extern "C" void splice_web_keep_runtime_helpers();

namespace {

using splice::app::GameRun;
using splice::app::GameSession;

constexpr const char* kDataFolder = "/data";
constexpr const char* kContentFolder = "/content";
// The session's frame statistics, in memory: the figures are read through splice_web_status.
constexpr const char* kStatsFile = "/tmp/frame-stats.json";

struct WebGame {
    splice::app::Options options;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<GameRun> run;
    // Looks at the screen for splice_web_status; it never acts.
    std::unique_ptr<splice::Autoplayer> observer;
    bool hidden = false;
    bool reportedFirstFrame = false;
    bool reportedLaboratory = false;
    int exitCode = -1;
    // In a race, per browser frame: the game's own step time of the one frame drawn, and the
    // whole callback (every game frame of the step).
    std::vector<double> raceStepMs;
    std::vector<double> raceCallbackMs;
    // The real time between the starts of successive drawn frames (the browser's frame rate).
    std::vector<double> raceFrameWallMs;
};

WebGame* g_game = nullptr;

template <typename T>
bool Running(engine::World& world) {
    auto* invoker = world.FindObjectOfType<splice::CommandInvoker>(true);
    if (!invoker) {
        return false;
    }
    for (const auto& command : invoker->ActiveCommands()) {
        if (dynamic_cast<T*>(command.Get())) {
            return true;
        }
    }
    return false;
}

bool Racing(engine::World& world) {
    return Running<splice::LaunchRunnerCommand>(world) && !Running<splice::WinCommand>(world);
}

void CollectRaceFrame(WebGame& game, double callbackMs) {
    const splice::app::FrameStats* stats = game.session->frameStats();
    if (!stats || stats->samples().empty() || !Racing(game.session->world())) {
        return;
    }
    const splice::app::FrameSample& drawn = stats->samples().back();
    game.raceStepMs.push_back(drawn.stepCpuMs);
    game.raceCallbackMs.push_back(callbackMs);
    if (stats->samples().size() >= 2 && drawn.frameWallMs >= 0.0) {
        const size_t steps = static_cast<size_t>(game.options.stepsPerFrame);
        const auto& samples = stats->samples();
        double wall = 0.0;
        for (size_t i = samples.size() - std::min(steps, samples.size()); i < samples.size(); ++i) {
            wall += std::max(0.0, samples[i].frameWallMs);
        }
        game.raceFrameWallMs.push_back(wall);
    }
}

nlohmann::ordered_json SpreadJson(std::vector<double> values) {
    const splice::app::Spread spread = splice::app::SpreadOf(values);
    return {{"median", spread.median}, {"p95", spread.p95}, {"max", spread.max}};
}

void BrowserFrame() {
    WebGame& game = *g_game;
    if (game.hidden || !game.run) {
        return;
    }
    const double start = emscripten_get_now();
    const bool goesOn = game.run->Step();
    CollectRaceFrame(game, emscripten_get_now() - start);
    if (!game.reportedFirstFrame) {
        game.reportedFirstFrame = true;
        SpliceReport("first-frame", "");
    }
    if (!game.reportedLaboratory) {
        engine::Vec2 flask;
        if (game.observer->FlaskTapPoint(flask)) {
            game.reportedLaboratory = true;
            SpliceReport("laboratory", "");
        }
    }
    if (!goesOn) {
        game.exitCode = game.run->Finish();
        game.run.reset();
        emscripten_cancel_main_loop();
        SpliceReport("exit", std::to_string(game.exitCode).c_str());
    }
}

void OnFileWritten(const std::filesystem::path& /*file*/) {
    SpliceFlushStorage();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void splice_web_set_hidden(int hidden) {
    if (!g_game || g_game->hidden == (hidden != 0)) {
        return;
    }
    g_game->hidden = hidden != 0;
    if (g_game->session && !g_game->hidden) {
        g_game->session->RestartFrameClock();
    }
}

// The JSON text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* splice_web_status() {
    static std::string text;
    nlohmann::ordered_json status;
    if (!g_game || !g_game->session) {
        status["started"] = false;
        text = status.dump();
        return text.c_str();
    }
    WebGame& game = *g_game;
    engine::World& world = game.session->world();
    status["started"] = true;
    status["frames"] = world.time().frameCount();
    status["gameTime"] = world.time().time();
    status["level"] = GameRun::StoredLevel();
    status["scene"] = world.activeScene() ? world.activeScene()->name() : std::string();
    status["hidden"] = game.hidden;
    status["over"] = !game.run;
    status["exitCode"] = game.exitCode;
    status["screen"] = {engine::Screen::width(), engine::Screen::height()};
    status["laboratory"] = Running<splice::LaunchLaboratoryCommand>(world);
    status["racing"] = Racing(world);
    engine::Vec2 flask;
    if (game.observer->FlaskTapPoint(flask)) {
        status["flask"] = {flask.x, flask.y};
    } else {
        status["flask"] = nullptr;
    }
    status["raceFrames"] = game.raceStepMs.size();
    status["raceStepMs"] = SpreadJson(game.raceStepMs);
    status["raceCallbackMs"] = SpreadJson(game.raceCallbackMs);
    status["raceFrameWallMs"] = SpreadJson(game.raceFrameWallMs);
    text = status.dump();
    return text.c_str();
}

}  // extern "C"

int main() {
    splice_web_keep_runtime_helpers();
    engine::Log::AddSink([](const engine::LogEntry& entry) {
        SpliceLog(static_cast<int>(entry.level), entry.message.c_str());
    });
    char* query = SpliceQuery();
    const splice::app::ParseResult parsed = splice::app::ParseUrlQuery(query);
    std::free(query);
    if (!parsed.ok()) {
        engine::Log::Error("The page's address: {0}", parsed.error);
        SpliceReport("error", parsed.error.c_str());
        return splice::app::kExitUsage;
    }
    g_game = new WebGame();
    WebGame& game = *g_game;
    game.options = parsed.options;
    game.options.dataDir = kDataFolder;
    game.options.contentDir = kContentFolder;
    game.options.statsFile = kStatsFile;
    engine::SetFileWrittenHandler(OnFileWritten);

    int code = splice::app::kExitDone;
    game.session = GameSession::Start(game.options, nullptr, code);
    if (!game.session) {
        const std::string reason = code == splice::app::kExitNoPlatform
                                       ? "this browser gave no WebGL 2 context"
                                       : "the game could not start (exit code " +
                                             std::to_string(code) + "; see the console)";
        SpliceReport("error", reason.c_str());
        return code;
    }
    // The browser shows the canvas once the frame callback returns.
    game.session->SetPresentEachFrame(false);
    game.run = std::make_unique<GameRun>(*game.session, game.options);
    game.observer = std::make_unique<splice::Autoplayer>(game.session->world());
    SpliceReport("started", "");
    emscripten_set_main_loop(BrowserFrame, 0, false);
    return splice::app::kExitDone;
}
