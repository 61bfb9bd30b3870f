#include "app/GameSession.hpp"

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/ContentCheckInPieces.hpp"
#include "app/ContentLocation.hpp"
#include "app/FrameStats.hpp"
#include "app/GameApp.hpp"
#include "engine/anim/AnimatorSystem.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/debug/DebugConsoleView.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/RenderContent.hpp"
#include "engine/render/RenderDemo.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "game/UI/ContentFonts.hpp"
#include "game/data/PlayerData.hpp"
#include "game/devtools/MorphViewer.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice::app {

namespace {

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) {
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

LocalAdsMode ToAdsMode(AdsMode mode) {
    switch (mode) {
        case AdsMode::Reward:
            return LocalAdsMode::Reward;
        case AdsMode::Abort:
            return LocalAdsMode::Abort;
        case AdsMode::Unavailable:
            return LocalAdsMode::Unavailable;
        case AdsMode::Screen:
            break;
    }
    return LocalAdsMode::Screen;
}

double NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

// CPU time of the calling thread: the step's own work, without the driver's worker threads
// and without time spent waiting. Where the system has no such clock (a browser), the real
// time: there the step is the only work of its one thread.
double ThreadCpuSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) {
        return NowSeconds();
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

GameSession::KitInstallation::~KitInstallation() {
    if (kit) {
        Orvel::Install(nullptr);
    }
}

GameSession::PlayerDataInstallation::~PlayerDataInstallation() {
    if (installed) {
        PlayerData::Shutdown();
    }
}

GameSession::~GameSession() {
    uiPass_.reset();
    world_.reset();
    // The console outlives worlds: its commands, pages and log were this session's.
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    console.Reset();
    console.SetShareFolder({});
    if (engine::AssetDatabase::Current() == &database_) {
        engine::AssetDatabase::SetCurrent(nullptr);
    }
}

std::unique_ptr<GameSession> GameSession::Start(const Options& options, const char* argv0,
                                                int& exitCode) {
    std::unique_ptr<GameSession> session(new GameSession());
    exitCode = session->Build(options, argv0);
    if (exitCode != kExitDone || options.checkContent) {
        return nullptr;
    }
    return session;
}

int GameSession::Build(const Options& options, const char* argv0) {
    const bool headless = options.headless || !HasDisplay();
    if (!options.statsFile.empty() && !options.checkContent) {
        // A bad path stops the run before it starts, not after it.
        std::string error;
        if (!FrameStats::CheckWritable(options.statsFile, error)) {
            std::fprintf(stderr, "splice-sprint: %s\n", error.c_str());
            return kExitUsage;
        }
    }
    if (headless || options.checkContent) {
        engine::AudioSystem::SetDefaultOptions(engine::AudioSystemOptions::WithoutDevice());
    }
    // Nothing mixes sound without a device: the clips are checked and timed but not decoded.
    engine::AudioClip::SetKeepSamples(!headless && !options.checkContent);
    // Nothing draws without a window: textures give their size but keep no pixels.
    engine::Texture::SetKeepPixels(!headless || options.checkContent);
    // Content first: what the loader rejects stops the game before the first frame. The
    // deeper checks run once the loading screen is up (see Frame), and --check-content runs
    // all of them, the texts too, here.
    engine::AssetDatabase::SetCurrent(&database_);
    engine::ContentReport report;
    contentFolder_ = FindContentFolder(options.contentDir, argv0);
    const std::filesystem::path& contentFolder = contentFolder_;
    engine::SetRenderContentDirectory(contentFolder);
    engine::AudioClip::SetContentFolder(contentFolder);
    if (options.checkContent) {
        LoadAndValidateContent(contentFolder, database_, report);
        if (!ReportContent(report)) {
            return kExitContent;
        }
        std::printf("Content in %s is valid\n", contentFolder.string().c_str());
        return kExitDone;
    }
    // The files are read and parsed while the player's data, the kit and the window come up.
    // Nothing here until FinishContentLoad makes an engine object or touches the database
    // (see ContentFolderReader).
    std::unique_ptr<engine::ContentFolderReader> contentReader =
        StartContentLoad(contentFolder, database_, !headless);
    UseContentFonts(contentFolder);
    if (!headless) {
        PrefetchContentFont();  // baked while the window opens
    }

    // The player's progress.
    const engine::DataFolder dataFolder = engine::ResolveDataFolder(options.dataDir);
    store_.emplace(engine::KeyValueStore::Open(dataFolder));
    PlayerData::Initialize(*store_);
    playerData_.installed = true;

    // The publisher kit.
    engine::DeviceServices::Get().SetOffline(options.offline);
    engine::DeviceServices::Get().SetLanguageOverride(options.language);
    LocalKitSettings kitSettings;
    kitSettings.dataFolder = dataFolder.writable ? dataFolder.path : std::filesystem::path();
    kitSettings.localizationFolder = contentFolder / "localization";
    kitSettings.ads = ToAdsMode(options.ads);
    kitSettings.offline = options.offline;
    kitSettings.configFile = options.configFile;
    std::string error;
    kit_.kit = CreateLocalKit(kitSettings, error);
    if (!kit_.kit) {
        std::fprintf(stderr, "splice-sprint: %s\n", error.c_str());
        return kExitUsage;
    }
    Orvel::Install(kit_.kit.get());

    // The platform: a window when there is a display and --headless was not asked for.
    if (!options.headless && headless) {
        engine::Log::Info("No display found: playing headless");
    }
    if (!headless) {
        window_ = engine::Window::Create(engine::WindowOptions{}, error);
        if (!window_) {
            std::fprintf(stderr, "splice-sprint: no usable platform: %s\n", error.c_str());
            return kExitNoPlatform;
        }
    }

    FinishContentLoad(*contentReader, report);
    contentReader.reset();
    if (!ReportContent(report)) {
        return kExitContent;
    }
    contentCheck_ =
        std::make_unique<ContentCheckInPieces>(contentFolder_, database_, contentCheckReport_);

    engine::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.fixedFrameTime = options.fixedDt.value_or(1.0f / 60.0f);
    optionFixedDt_ = options.fixedDt;
    if (!optionFixedDt_ && options.stepsPerFrame > 1) {
        optionFixedDt_ = worldOptions.fixedFrameTime;  // several frames at once: a fixed clock
    }
    fixedFrameTime_ = worldOptions.fixedFrameTime;
    world_ = std::make_unique<engine::World>(worldOptions);
    engine::AnimatorSystem::Install(*world_);
    engine::AudioSystem::Of(*world_);
    input_ = &engine::InputSystem::Of(*world_);
    if (!options.scriptFile.empty() && !input_->LoadScript(options.scriptFile, error)) {
        std::fprintf(stderr, "splice-sprint: %s\n", error.c_str());
        return kExitUsage;
    }
    std::unique_ptr<engine::Renderer> madeRenderer =
        window_ ? engine::Renderer::Create(*world_, window_.get(), error)
                : engine::Renderer::CreateNull(*world_);
    if (!madeRenderer) {
        std::fprintf(stderr, "splice-sprint: no usable platform: %s\n", error.c_str());
        return kExitNoPlatform;
    }
    renderer_ = &world_->AddSystem(std::move(madeRenderer));
    uiPass_ = engine::UiRenderPass::Attach(*world_, *renderer_);
    if (renderer_->hasGpu()) {
        warmUp_ = database_.FindAll<engine::Material>();
    }
    // The debug console: its log from here on, its shared log in the data folder, and with a
    // window its view over the game.
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    console.AttachLog();
    console.SetShareFolder(dataFolder.writable ? dataFolder.path : std::filesystem::path());
    engine::DebugConsoleView* consoleView = nullptr;
    if (window_) {
        engine::DebugConsoleViewOptions viewOptions;
        viewOptions.fonts = {contentFolder / "fonts" / "Comfortaa-Bold.ttf",
                             contentFolder / "fonts" / "DejaVuSans.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        consoleView = &engine::DebugConsoleView::Attach(*world_, std::move(viewOptions));
    }
    consolePage_ = options.consolePage;
    kit_.kit->AttachTo(*world_);
    OrvelApp::init();

    if (options.viewMorphs || options.renderDemo) {
        Orvel::Kit().hideBanner();  // developer views show the scene alone
    }
    if (options.renderDemo) {
        engine::BuildRenderDemoScene(*world_);
    } else if (options.viewMorphs) {
        if (!BuildMorphViewer(*world_, database_)) {
            std::fprintf(stderr, "splice-sprint: the morph viewer needs the dummy content\n");
            return kExitContent;
        }
    } else {
        engine::SceneLoader::Of(*world_, database_).LoadScene("Startup");
    }
    pump_ = std::make_unique<engine::SdlEventPump>(window_ ? window_->sdlWindow() : nullptr);
    if (consoleView) {
        pump_->SetRawHandler(
            [consoleView](const SDL_Event& event) { return consoleView->HandleSdlEvent(event); });
    }
    if (!options.statsFile.empty()) {
        statsFile_ = options.statsFile;
        const StatsMode mode = !window_                                ? StatsMode::Headless
                               : window_->videoDriver() == "offscreen" ? StatsMode::Offscreen
                                                                       : StatsMode::Window;
        stats_ = std::make_unique<FrameStats>(mode);
    }
    lastFrameSeconds_ = NowSeconds();
    return kExitDone;
}

bool GameSession::ReportContent(const engine::ContentReport& report) const {
    if (report.ok()) {
        return true;
    }
    report.LogAll();
    std::fprintf(stderr, "splice-sprint: %zu content error(s) in %s\n", report.errors().size(),
                 contentFolder_.string().c_str());
    return false;
}

bool GameSession::ContinueContentCheck(bool all) {
    if (all) {
        contentCheck_->Continue({});
    } else {
        const double until = NowSeconds() + checkSecondsPerFrame_;
        contentCheck_->Continue([until] { return NowSeconds() < until; });
    }
    if (!contentCheck_->done()) {
        return true;
    }
    engine::Log::Info("Content checked in {0} piece(s) over {1} frame(s)",
                      contentCheck_->piecesRun(), framesRun_);
    contentCheck_.reset();
    if (!ReportContent(contentCheckReport_)) {
        failureCode_ = kExitContent;
        return false;
    }
    contentCheckReport_ = engine::ContentReport();
    return true;
}

void GameSession::CompleteContentCheck() {
    if (contentCheck_) {
        ContinueContentCheck(/*all=*/true);
    }
}

bool GameSession::Frame() {
    if (failureCode_ != kExitDone) {
        return false;
    }
    // The frame, and its pacing, begin before this frame's share of the checks.
    const double frameStart = window_ || stats_ ? NowSeconds() : 0.0;
    // The content's own checks wait until the loading screen has been shown once, and end
    // the game before the main scene can be let in. They run before the world's step: their
    // scratch worlds leave the routines' clock to the step to set again.
    if (contentCheck_ && framesRun_ > 0) {
        const engine::SceneLoader* loader = world_->GetSystem<engine::SceneLoader>();
        const bool all = !window_ || (loader && loader->activationDue());
        if (!ContinueContentCheck(all)) {
            return false;
        }
    }
    ++framesRun_;
    float frameTime = fixedFrameTime_;
    if (window_) {
        pump_->Pump(*input_);
        if (input_->quitRequested()) {
            return false;
        }
        if (FollowBackground()) {
            return true;
        }
        frameTime = optionFixedDt_.value_or(static_cast<float>(frameStart - lastFrameSeconds_));
        lastFrameSeconds_ = frameStart;
    }
    const double stepCpuStart = stats_ ? ThreadCpuSeconds() : 0.0;
    world_->Step(frameTime);
    // Not in the first two frames (the loading screen's first and the first share of the
    // checks): a single compile can take longer than a frame.
    if (warmUpNext_ < warmUp_.size() && framesRun_ > 2) {
        WarmUpSome();
    }
    if (!consolePage_.empty()) {
        OpenConsolePage();
    }
    if (stats_) {
        RecordFrame(frameStart, stepCpuStart);
    }
    if (window_ && presentEachFrame_) {
        window_->Swap();
        // Pace to the target frame rate where the swap does not wait for the display (no
        // vsync, or an offscreen driver that only claims it).
        const double budget = 1.0 / std::max(1, world_->time().targetFrameRate());
        const double wait = lastFrameSeconds_ + budget - NowSeconds();
        if (wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return true;
}

void GameSession::WarmUpSome() {
    // A few milliseconds a frame: the loading screen keeps moving while the driver compiles.
    const double start = NowSeconds();
    while (warmUpNext_ < warmUp_.size() && NowSeconds() - start < 0.006) {
        renderer_->WarmUp(*warmUp_[warmUpNext_++]);
    }
}

void GameSession::OpenConsolePage() {
    // The commands register themselves when the main scene starts: try each frame until the
    // page's command is there (a few seconds at most).
    constexpr int kMaxTries = 600;
    engine::DebugConsole& console = engine::DebugConsole::Instance();
    console.Show();
    if (consolePage_ == "Log") {
        while (console.currentPage()) {
            console.PopPage();
        }
        consolePage_.clear();
        return;
    }
    if (console.Execute(consolePage_)) {
        consolePage_.clear();
        return;
    }
    if (++consoleTries_ >= kMaxTries) {
        engine::Log::Warning("--console {0}: no console command of that name was registered",
                             consolePage_);
        consolePage_.clear();
    }
}

bool GameSession::FollowBackground() {
    const bool background = input_->inBackground();
    if (background != pausedInBackground_) {
        pausedInBackground_ = background;
        engine::AudioSystem::Of(*world_).SetDevicePaused(background);
        if (background) {
            engine::Log::Info("Game: in the background; paused and muted");
        } else {
            engine::Log::Info("Game: back in the foreground; playing on");
        }
        if (!background) {
            // The time away is not game time.
            RestartFrameClock();
        }
    }
    if (background) {
        // Nothing runs and nothing is written while away; wake a few times a second to
        // notice the return.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return background;
}

void GameSession::RestartFrameClock() {
    lastFrameSeconds_ = NowSeconds();
    previousFrameStartSeconds_ = -1.0;
}

void GameSession::RecordFrame(double frameStartSeconds, double stepCpuStartSeconds) {
    FrameSample sample;
    sample.stepCpuMs = (ThreadCpuSeconds() - stepCpuStartSeconds) * 1000.0;
    if (previousFrameStartSeconds_ >= 0.0) {
        sample.frameWallMs = (frameStartSeconds - previousFrameStartSeconds_) * 1000.0;
    }
    previousFrameStartSeconds_ = frameStartSeconds;
    const engine::RenderStats& drawn = renderer_->stats();
    sample.drawCalls = drawn.drawCalls;
    sample.shaderChanges = drawn.shaderChanges;
    sample.materialChanges = drawn.materialChanges;
    sample.triangles = drawn.triangles;
    stats_->Add(sample);
}

bool GameSession::SaveScreenshot(const std::string& file, std::string& error) {
    return renderer_->SaveScreenshot(file, error);
}

bool GameSession::WriteStats(std::string& error) const {
    return !stats_ || stats_->Write(statsFile_, error);
}

}  // namespace splice::app
