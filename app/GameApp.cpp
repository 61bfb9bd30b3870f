#include "app/GameApp.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/ContentLocation.hpp"
#include "engine/anim/AnimatorSystem.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/AudioTypes.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/SdlEventPump.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/RenderContent.hpp"
#include "engine/render/RenderDemo.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/DataFolder.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "game/data/PlayerData.hpp"
#include "game/devtools/Autoplayer.hpp"
#include "game/devtools/MorphViewer.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LaunchLaboratoryCommand.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/publisher/OrvelApp.hpp"

namespace splice::app {
namespace {

bool HasDisplay() {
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

// Keeps the kit installed while it lives, and takes it out before it goes.
struct KitInstallation {
    std::unique_ptr<LocalOrvelKit> kit;
    ~KitInstallation() {
        if (kit) {
            Orvel::Install(nullptr);
        }
    }
};

// Keeps the player record registered while it lives.
struct PlayerDataInstallation {
    ~PlayerDataInstallation() { PlayerData::Shutdown(); }
};

// Watches the stored level number during --autoplay: done after the requested number of
// levels, stuck after two minutes of game time without a level completed.
class AutoplayWatch {
public:
    static constexpr double kStuckSeconds = 120.0;

    AutoplayWatch(int levels, int startLevel) : levels_(levels), startLevel_(startLevel) {}

    enum class Verdict { Playing, Done, Stuck };
    Verdict Check(int level, double gameTime) {
        if (level != lastLevel_) {
            lastLevel_ = level;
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

int StoredLevel() {
    return PlayerData::IsInitialized() ? PlayerData::Instance().level.Value() : 0;
}

// True once the laboratory has launched the race in a game that has no race to run yet: the
// self-play then ends there, its laboratory played.
bool RaceLaunchedWithoutRace(engine::World& world) {
    auto* invoker = world.FindObjectOfType<CommandInvoker>(true);
    auto* lab = world.FindObjectOfType<LaunchLaboratoryCommand>(true);
    if (!invoker || !lab || !lab->RaceLaunched()) {
        return false;
    }
    for (const auto& command : invoker->RegisteredCommands()) {
        auto* object = dynamic_cast<engine::Object*>(command.Get());
        if (object && object->TypeName() == "LaunchRunnerCommand") {
            return false;
        }
    }
    return true;
}

}  // namespace

int RunGame(const Options& options, const char* argv0) {
    const bool headless = options.headless || !HasDisplay();
    if (headless || options.checkContent) {
        engine::AudioSystem::SetDefaultOptions(engine::AudioSystemOptions::WithoutDevice());
    }
    // Content first: a content error stops the game before the first frame.
    engine::AssetDatabase database;
    engine::AssetDatabase::SetCurrent(&database);
    engine::ContentReport report;
    const auto contentFolder = FindContentFolder(options.contentDir, argv0);
    engine::SetRenderContentDirectory(contentFolder);
    LoadAndValidateContent(contentFolder, database, report);
    engine::LoadAudioClips(database, contentFolder, report);
    if (!report.ok()) {
        report.LogAll();
        std::fprintf(stderr, "splice-sprint: %zu content error(s) in %s\n", report.errors().size(),
                     contentFolder.string().c_str());
        return kExitContent;
    }
    if (options.checkContent) {
        std::printf("Content in %s is valid\n", contentFolder.string().c_str());
        return kExitDone;
    }
    engine::Font::AddSearchDirectory(contentFolder / "fonts");

    // The player's progress.
    const engine::DataFolder dataFolder = engine::ResolveDataFolder(options.dataDir);
    engine::KeyValueStore store = engine::KeyValueStore::Open(dataFolder);
    PlayerData::Initialize(store);
    PlayerDataInstallation playerData;

    // The publisher kit.
    engine::DeviceServices::Get().SetOffline(options.offline);
    LocalKitSettings kitSettings;
    kitSettings.dataFolder = dataFolder.writable ? dataFolder.path : std::filesystem::path();
    kitSettings.localizationFolder = contentFolder / "localization";
    kitSettings.ads = ToAdsMode(options.ads);
    kitSettings.offline = options.offline;
    kitSettings.configFile = options.configFile;
    std::string error;
    KitInstallation kit{CreateLocalKit(kitSettings, error)};
    if (!kit.kit) {
        std::fprintf(stderr, "splice-sprint: %s\n", error.c_str());
        return kExitUsage;
    }
    Orvel::Install(kit.kit.get());

    // The platform: a window when there is a display and --headless was not asked for.
    if (!options.headless && headless) {
        engine::Log::Info("No display found: playing headless");
    }
    std::unique_ptr<engine::Window> window;
    if (!headless) {
        window = engine::Window::Create(engine::WindowOptions{}, error);
        if (!window) {
            std::fprintf(stderr, "splice-sprint: no usable platform: %s\n", error.c_str());
            return kExitNoPlatform;
        }
    }

    engine::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.fixedFrameTime = options.fixedDt.value_or(1.0f / 60.0f);
    auto world = std::make_unique<engine::World>(worldOptions);
    engine::AnimatorSystem::Install(*world);
    engine::AudioSystem::Of(*world);
    engine::InputSystem& input = engine::InputSystem::Of(*world);
    if (!options.scriptFile.empty() && !input.LoadScript(options.scriptFile, error)) {
        std::fprintf(stderr, "splice-sprint: %s\n", error.c_str());
        return kExitUsage;
    }
    std::unique_ptr<engine::Renderer> madeRenderer =
        window ? engine::Renderer::Create(*world, window.get(), error)
               : engine::Renderer::CreateNull(*world);
    if (!madeRenderer) {
        std::fprintf(stderr, "splice-sprint: no usable platform: %s\n", error.c_str());
        return kExitNoPlatform;
    }
    engine::Renderer& renderer = world->AddSystem(std::move(madeRenderer));
    std::unique_ptr<engine::UiRenderPass> uiPass = engine::UiRenderPass::Attach(*world, renderer);
    kit.kit->AttachTo(*world);
    OrvelApp::init();

    if (options.viewMorphs || options.renderDemo) {
        Orvel::Kit().hideBanner();  // developer views show the scene alone
    }
    if (options.renderDemo) {
        engine::BuildRenderDemoScene(*world);
    } else if (options.viewMorphs) {
        if (!BuildMorphViewer(*world, database)) {
            std::fprintf(stderr, "splice-sprint: the morph viewer needs the dummy content\n");
            return kExitContent;
        }
    } else {
        engine::SceneLoader::Of(*world, database).LoadScene("Startup");
    }

    // The frame loop.
    const long frameLimit = options.frames.value_or(
        options.autoplayLevels || !options.scriptFile.empty() || !headless ? -1 : 600);
    std::optional<AutoplayWatch> autoplay;
    std::optional<Autoplayer> player;
    if (options.autoplayLevels) {
        autoplay.emplace(*options.autoplayLevels, StoredLevel());
        player.emplace(*world);
    }
    engine::SdlEventPump pump(window ? window->sdlWindow() : nullptr);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int exitCode = kExitDone;
    for (long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
        float frameTime = worldOptions.fixedFrameTime;
        if (window) {
            pump.Pump(input);
            if (input.quitRequested()) {
                break;
            }
            const auto now = Clock::now();
            frameTime = options.fixedDt.value_or(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        world->Step(frameTime);
        if (window) {
            window->Swap();
            // Pace to the target frame rate where the swap does not wait for the display
            // (no vsync, or an offscreen driver that only claims it).
            const auto budget =
                std::chrono::duration<double>(1.0 / std::max(1, world->time().targetFrameRate()));
            std::this_thread::sleep_until(last +
                                          std::chrono::duration_cast<Clock::duration>(budget));
        }
        if (autoplay) {
            player->Update();
            if (RaceLaunchedWithoutRace(*world)) {
                engine::Log::Info(
                    "Autoplay: level {0}'s laboratory played up to the race launch; this build "
                    "has no race yet, so the self-play ends here",
                    StoredLevel());
                break;
            }
            const auto verdict = autoplay->Check(StoredLevel(), world->time().time());
            if (verdict == AutoplayWatch::Verdict::Done) {
                engine::Log::Info("Autoplay: {0} level(s) played", *options.autoplayLevels);
                break;
            }
            if (verdict == AutoplayWatch::Verdict::Stuck) {
                engine::Log::Error(
                    "Autoplay stuck: no level completed in {0} s of game time (still at level "
                    "{1}, scene '{2}', {3}; self-play {4})",
                    AutoplayWatch::kStuckSeconds, StoredLevel(),
                    world->activeScene() ? world->activeScene()->name() : std::string("none"),
                    RunningPhases(*world), player->Status());
                exitCode = kExitStuck;
                break;
            }
        }
    }
    engine::Log::Info("Stopped after {0} frames ({1:.2f} s of game time)",
                      world->time().frameCount(), world->time().time());

    if (!options.screenshotFile.empty()) {
        if (!renderer.SaveScreenshot(options.screenshotFile, error)) {
            engine::Log::Error("Screenshot not written: {0}", error);
        } else {
            engine::Log::Info("Screenshot written to {0}", options.screenshotFile);
        }
    }
    uiPass.reset();
    world.reset();
    return exitCode;
}

}  // namespace splice::app
