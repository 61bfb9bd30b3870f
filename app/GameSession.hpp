#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/input/SdlEventPump.hpp"
#include "engine/storage/KeyValueStore.hpp"

namespace engine {
class Material;
class InputSystem;
class Renderer;
class UiRenderPass;
class Window;
class World;
}  // namespace engine

namespace splice {
class LocalOrvelKit;
}

namespace splice::app {

class ContentCheckInPieces;
class FrameStats;

// One running game: the content, the player's store, the publisher kit, the window (or none,
// headless) and the world with its systems, built in that order and torn down in reverse.
// Frame() runs one frame; the desktop loop, the headless loop, tests and benchmarks all drive
// the game through it.
class GameSession {
public:
    // Builds everything the options ask for and loads the start-up scene (or a developer view).
    // On failure returns null with `exitCode` set and the reason already printed.
    static std::unique_ptr<GameSession> Start(const Options& options, const char* argv0,
                                              int& exitCode);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // One frame: platform events (with a window), the world's step (which draws into the back
    // buffer), then the one present of the frame and the pacing. With a window and no fixed
    // frame time the step is the real time since the last frame began. False once the window
    // was asked to close, or when the content failed its checks (see failureCode). With
    // --stats each frame also adds its sample.
    //
    // Start() loads the content and what the loader rejects stops the game there; the
    // content's deeper checks (every template and scene built, the courses, the sound files)
    // begin with the second frame, so the loading screen shows first. Headless they run at
    // once; with a window a few milliseconds of them run at the start of each frame, so the
    // loading bar keeps moving. Either way they end before the main scene is let in (the
    // start-up scene holds it back for the loading bar's frames; should the bar be full
    // first, the rest of the checks runs at once in the frame that would build it), and
    // content that fails them ends the game there.
    bool Frame();

    // kExitDone while the game can go on; kExitContent once the content failed the deeper
    // checks (the errors are already logged and printed).
    int failureCode() const { return failureCode_; }
    // Runs what is left of the deeper checks now (a run that stops before they are done).
    void CompleteContentCheck();
    // Whether the deeper checks are done (passed or failed).
    bool contentChecked() const { return !contentCheck_; }
    // How long the checks may run in each windowed frame; at least one piece (one template,
    // scene or course) runs per frame whatever the figure, so 0 runs one piece a frame.
    void SetContentCheckSecondsPerFrame(double seconds) { checkSecondsPerFrame_ = seconds; }

    // Whether Frame() presents the window and paces to the target frame rate (the default).
    // A host loop that presents by itself, such as a browser's animation frame which shows the
    // canvas once the frame callback returns, turns it off.
    void SetPresentEachFrame(bool present) { presentEachFrame_ = present; }
    bool presentEachFrame() const { return presentEachFrame_; }

    // The next frame's real-time step starts now: after a pause (a hidden browser page) the
    // game goes on where it stopped instead of jumping by the time it was away.
    void RestartFrameClock();
    // True while the app is in the background (the system sent it there, the window lost the
    // focus or was minimised): frames do not step the world and the audio device is paused.
    bool pausedInBackground() const { return pausedInBackground_; }

    engine::World& world() { return *world_; }
    engine::Renderer& renderer() { return *renderer_; }
    engine::InputSystem& input() { return *input_; }
    engine::AssetDatabase& assets() { return database_; }
    bool headless() const { return !window_; }
    engine::Window* window() { return window_.get(); }
    float fixedFrameTime() const { return fixedFrameTime_; }

    bool SaveScreenshot(const std::string& file, std::string& error);

    // The frame statistics collected so far; null unless the options named a --stats file.
    const FrameStats* frameStats() const { return stats_.get(); }
    FrameStats* frameStats() { return stats_.get(); }
    // Writes them to the --stats file; true when there is none to write.
    bool WriteStats(std::string& error) const;

private:
    // Pauses and mutes the game when the app goes to the background and resumes it on its
    // return; true while it is away (the frame then does nothing else).
    bool FollowBackground();

    GameSession() = default;
    int Build(const Options& options, const char* argv0);

    struct KitInstallation {
        std::unique_ptr<LocalOrvelKit> kit;
        ~KitInstallation();
    };
    struct PlayerDataInstallation {
        bool installed = false;
        ~PlayerDataInstallation();
    };

    // Logs and prints a failed report; true when there is nothing to report.
    bool ReportContent(const engine::ContentReport& report) const;
    // Runs the checks Start() left for after the first frame: all of them (`all`), else this
    // frame's share. False (with failureCode set) once they are done and the content failed.
    bool ContinueContentCheck(bool all);
    void RecordFrame(double frameStartSeconds, double stepCpuStartSeconds);
    void OpenConsolePage();

    engine::AssetDatabase database_;
    std::filesystem::path contentFolder_;
    // The deeper checks while they run, and what they found so far.
    engine::ContentReport contentCheckReport_;
    std::unique_ptr<ContentCheckInPieces> contentCheck_;
    double checkSecondsPerFrame_ = 0.010;
    long framesRun_ = 0;
    // The content's materials whose programs are still to be readied (WarmUpSome), a few each
    // frame while the loading screen shows, so no first draw later stalls a frame.
    std::vector<engine::Material*> warmUp_;
    size_t warmUpNext_ = 0;
    void WarmUpSome();
    int failureCode_ = 0;  // kExitDone
    std::optional<engine::KeyValueStore> store_;
    PlayerDataInstallation playerData_;
    KitInstallation kit_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::World> world_;
    engine::Renderer* renderer_ = nullptr;
    engine::InputSystem* input_ = nullptr;
    std::unique_ptr<engine::UiRenderPass> uiPass_;
    std::unique_ptr<engine::SdlEventPump> pump_;
    std::optional<float> optionFixedDt_;
    float fixedFrameTime_ = 1.0f / 60.0f;
    bool pausedInBackground_ = false;
    double lastFrameSeconds_ = 0.0;
    bool presentEachFrame_ = true;
    std::string statsFile_;
    std::unique_ptr<FrameStats> stats_;
    double previousFrameStartSeconds_ = -1.0;
    std::string consolePage_;  // --console, until it is open on that page
    int consoleTries_ = 0;
};

}  // namespace splice::app
