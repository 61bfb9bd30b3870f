/*
 * Runs the game session frame by frame, and also through RunGame, to check presenting, frame
 * pacing, the stats report and the exit codes. The fixture gives each test its own folder for
 * player data, scripts and stats, and builds options with a fixed 1/60 s step so that frame counts
 * translate into game time. Windowed tests compare the window's present counter with the frames
 * they ran, and are skipped when the session comes up headless. Headless tests go through a whole
 * run and then parse the JSON it left on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.hpp"
#include "app/FrameStats.hpp"
#include "app/GameApp.hpp"
#include "app/GameSession.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

using splice::app::GameSession;
using splice::app::Options;

namespace {

// A fresh folder per test for the player's data and the stats file.
class FrameLoopTest : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique among test processes running side by
    // side. It is cleared first because an earlier process with the same id may have left files
    // behind.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("splice-frames-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        // The error_code overload reports a failure instead of throwing, so a cleanup problem
        // cannot fail a test that passed.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // dataName selects a subfolder of the test's folder, which lets one test run two games whose
    // stored progress does not mix.
    Options MakeOptions(const std::string& dataName, bool headless) const {
        Options options;
        options.headless = headless;
        options.fixedDt = 1.0f / 60.0f;
        options.dataDir = (folder_ / dataName).string();
        options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
        options.ads = splice::app::AdsMode::Reward;
        return options;
    }

    // A session with the offscreen GL window; null (and the test skipped) without a display.
    std::unique_ptr<GameSession> StartWindowed(const Options& options) {
        int code = 0;
        auto session = GameSession::Start(options, nullptr, code);
        EXPECT_EQ(code, splice::app::kExitDone);
        return session;
    }

    // A file that cannot be opened yields an empty string rather than an error, so a caller that
    // compares two texts has to check that they are not empty.
    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
};

// A macro and not a function, because ASSERT_TRUE and GTEST_SKIP return from the function they are
// written in; inside a helper they would leave only the helper and the test would go on. The null
// check comes first since headless() is called through the pointer.
#define SKIP_WITHOUT_WINDOW(session)                                  \
    ASSERT_TRUE(session);                                             \
    if ((session)->headless()) {                                      \
        GTEST_SKIP() << "no display for a GL window on this machine"; \
    }

TEST_F(FrameLoopTest, EveryFrameIsPresentedExactlyOnceByTheFrameLoop) {
    auto session = StartWindowed(MakeOptions("data", false));
    SKIP_WITHOUT_WINDOW(session);
    engine::Window& window = *session->window();
    // Starting the session may already have presented, so the counts below are relative to this
    // value.
    const std::uint64_t before = window.presentCount();
    constexpr int kFrames = 40;
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(session->Frame());
        // Checked inside the loop, so a frame presented twice cannot make up for one that was not
        // presented: after frame 0 the count must be before + 1, after frame 39 before + 40.
        ASSERT_EQ(window.presentCount(), before + i + 1) << "frame " << i;
    }

    // The renderer draws without presenting: stepping the world alone, or capturing the
    // frame, shows nothing.
    session->world().StepFrames(5);
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(session->renderer().CaptureFrame(rgba, width, height, error)) << error;
    // Still the 40 frames of the loop: the five world steps and the capture added nothing.
    EXPECT_EQ(window.presentCount(), before + kFrames);

    // The capture read a drawn picture, not an empty back buffer.
    ASSERT_GT(width, 0);
    // With a zero width or height there would be no pixels for the search below to look at.
    ASSERT_GT(height, 0);
    // The lambda keeps its own byte index. In four-byte RGBA pixels the indices 3, 7, 11 and so on
    // are alpha, which is skipped because an opaque black picture has non-zero alpha too.
    const bool drawn =
        std::any_of(rgba.begin(), rgba.end(), [i = size_t{0}](std::uint8_t v) mutable {
            return (i++ % 4) != 3 && v != 0;  // any colour channel lit
        });
    EXPECT_TRUE(drawn);
}

TEST_F(FrameLoopTest, AHostThatPresentsByItselfTurnsThePresentOff) {
    auto session = StartWindowed(MakeOptions("data", false));
    SKIP_WITHOUT_WINDOW(session);
    // Set before the baseline is read, so none of the ten frames below falls under the old
    // setting.
    session->SetPresentEachFrame(false);
    const std::uint64_t before = session->window()->presentCount();
    const std::int64_t frameBefore = session->world().time().frameCount();
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(session->Frame());
    }
    EXPECT_EQ(session->window()->presentCount(), before);
    // The world must advance by the same ten frames; an unchanged present count alone would also
    // fit a loop that had stopped.
    EXPECT_EQ(session->world().time().frameCount(), frameBefore + 10);
    EXPECT_GT(session->renderer().stats().drawCalls, 0);  // still drawn every frame
}

TEST_F(FrameLoopTest, FramesAreNotFasterThanTheTargetRateWhenThePresentDoesNotWait) {
    auto session = StartWindowed(MakeOptions("data", false));
    SKIP_WITHOUT_WINDOW(session);
    const int rate = session->world().time().targetFrameRate();
    // The rate is the divisor in the final check, so zero or a negative value must stop the test
    // here.
    ASSERT_GT(rate, 0);
    ASSERT_TRUE(session->Frame());  // the first frame's start is the mark
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 12;
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(session->Frame());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Each frame waits out its budget from its own start: the frames after the mark took at
    // least kFrames - 1 budgets (one of slack for the mark itself).
    EXPECT_GE(seconds, (kFrames - 1) / static_cast<double>(rate));
}

TEST_F(FrameLoopTest, WindowedStatsCountTheRenderersDrawsAndNameTheOffscreenDriver) {
    Options options = MakeOptions("data", false);
    // Set before the session starts, since the session gets its options only at that point.
    options.statsFile = (folder_ / "stats.json").string();
    auto session = StartWindowed(options);
    SKIP_WITHOUT_WINDOW(session);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(session->Frame());
    }
    ASSERT_NE(session->frameStats(), nullptr);
    ASSERT_EQ(session->frameStats()->frames(), 30u);
    const auto& last = session->frameStats()->samples().back();
    // The renderer's counters still hold the last frame here, because nothing has been drawn since
    // the loop, so they must match the last sample.
    EXPECT_EQ(last.drawCalls, session->renderer().stats().drawCalls);
    EXPECT_GT(last.drawCalls, 0);
    EXPECT_GT(last.triangles, 0);
    EXPECT_GE(last.frameWallMs, 0.0);
    // A negative wall time marks a sample without a predecessor to measure from.
    EXPECT_LT(session->frameStats()->samples().front().frameWallMs, 0.0);  // no gap before it
    std::string error;
    ASSERT_TRUE(session->WriteStats(error)) << error;
    const auto written = nlohmann::json::parse(ReadText(options.statsFile));
    // The driver depends on the machine, so the expected mode follows the one in use: "offscreen"
    // for the driver of that name and "window" for any other.
    const std::string expectedMode =
        session->window()->videoDriver() == "offscreen" ? "offscreen" : "window";
    EXPECT_EQ(written["mode"], expectedMode);
    EXPECT_GT(written["drawCalls"]["max"].get<double>(), 0.0);
    EXPECT_GT(written["shaderChanges"]["max"].get<double>(), 0.0);
    EXPECT_GT(written["materialChanges"]["max"].get<double>(), 0.0);
}

TEST_F(FrameLoopTest, AHeadlessRunWritesItsStatsAsJsonWithEveryKey) {
    Options options = MakeOptions("data", true);
    // The frame limit ends this run; at the fixed step, 90 frames are 1.5 seconds of game time.
    options.frames = 90;
    options.statsFile = (folder_ / "stats.json").string();
    ASSERT_EQ(splice::app::RunGame(options, nullptr), splice::app::kExitDone);

    const auto stats = nlohmann::json::parse(ReadText(options.statsFile));
    EXPECT_EQ(stats["frames"], 90);
    EXPECT_EQ(stats["mode"], "headless");
    for (const char* spread : {"stepCpuMs", "frameWallMs"}) {
        for (const char* key : {"min", "median", "p95", "p99", "max"}) {
            // An ASSERT, because the parsed object is const and reading an absent key from a const
            // nlohmann::json with operator[] is undefined. The value checks after this loop rely
            // on these keys.
            ASSERT_TRUE(stats[spread].contains(key)) << spread << "." << key;
        }
        EXPECT_GE(stats[spread]["min"].get<double>(), 0.0) << spread;
        // Percentiles of one set of values can only grow with the rank, so a median above p95
        // would mean a wrong order or mixed-up keys.
        EXPECT_LE(stats[spread]["median"].get<double>(), stats[spread]["p95"].get<double>());
        EXPECT_LE(stats[spread]["p99"].get<double>(), stats[spread]["max"].get<double>());
    }
    EXPECT_GT(stats["stepCpuMs"]["max"].get<double>(), 0.0);
    for (const char* counter : {"drawCalls", "triangles", "shaderChanges", "materialChanges"}) {
        ASSERT_TRUE(stats[counter].contains("median")) << counter;
        EXPECT_EQ(stats[counter]["max"], 0.0) << counter << ": nothing is drawn headless";
    }
    EXPECT_TRUE(stats["framesOver16_7ms"].is_number_integer());
    EXPECT_TRUE(stats["framesOver33_3ms"].is_number_integer());
    EXPECT_GT(stats["peakResidentBytes"].get<std::uint64_t>(), 0u);
    EXPECT_GT(stats["peakResidentMB"].get<double>(), 0.0);
    // Start-up milestones since the process started: the first frame, then the laboratory.
    ASSERT_TRUE(stats["startup"]["firstFrameMs"].is_number());
    ASSERT_TRUE(stats["startup"]["laboratoryMs"].is_number());
    EXPECT_GT(stats["startup"]["firstFrameMs"].get<double>(), 0.0);
    // Strictly greater: the laboratory milestone has to come after the first frame, not be
    // recorded together with it.
    EXPECT_GT(stats["startup"]["laboratoryMs"].get<double>(),
              stats["startup"]["firstFrameMs"].get<double>());
    // The thirteen are frames, mode, the two time spreads, the four counters, the two slow-frame
    // counts, the two memory values and startup. A key added to the report has to be counted here
    // as well.
    EXPECT_EQ(stats.size(), 13u);
}

TEST_F(FrameLoopTest, AHeadlessScriptRunEndsASecondAfterItsLastEventAndReportsItsFrames) {
    Options options = MakeOptions("data", true);
    options.scriptFile = (folder_ / "script.json").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before RunGame reads it. No frame limit is set, so the script decides when the run
    // ends.
    std::ofstream(options.scriptFile) << R"([{"t": 0.5, "type": "tap", "x": 10, "y": 10}])";
    options.statsFile = (folder_ / "stats.json").string();
    ASSERT_EQ(splice::app::RunGame(options, nullptr), splice::app::kExitDone);
    const auto stats = nlohmann::json::parse(ReadText(options.statsFile));
    // 0.5 s to the tap and 1 s after it, at 60 frames a second.
    EXPECT_NEAR(stats["frames"].get<double>(), 90.0, 2.0);
}

TEST_F(FrameLoopTest, StatsDoNotChangeWhatTheGamePlays) {
    // The two runs differ in their data folder and in the stats file only. Both play 240 frames
    // with the same step, so their analytics logs must match byte for byte.
    Options plain = MakeOptions("plain", true);
    plain.frames = 240;
    Options measured = MakeOptions("measured", true);
    measured.frames = 240;
    measured.statsFile = (folder_ / "stats.json").string();
    ASSERT_EQ(splice::app::RunGame(plain, nullptr), splice::app::kExitDone);
    ASSERT_EQ(splice::app::RunGame(measured, nullptr), splice::app::kExitDone);
    const std::string plainLog = ReadText(folder_ / "plain" / "analytics.jsonl");
    // Without this check, two missing logs would both read as empty text and count as equal.
    EXPECT_FALSE(plainLog.empty());
    EXPECT_EQ(ReadText(folder_ / "measured" / "analytics.jsonl"), plainLog);
    EXPECT_TRUE(std::filesystem::exists(measured.statsFile));
}

TEST_F(FrameLoopTest, AStatsFileThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    Options options = MakeOptions("data", true);
    options.frames = 10;
    // The parent folder is never created, so the path cannot be opened for writing.
    options.statsFile = (folder_ / "missing-folder" / "stats.json").string();
    // Capturing ends before the checks below, so their own failure messages reach the real stderr.
    testing::internal::CaptureStderr();
    const int code = splice::app::RunGame(options, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, splice::app::kExitUsage);
    EXPECT_NE(err.find("cannot write the stats file '" + options.statsFile + "'"),
              std::string::npos)
        << err;
    // Nothing ran: no progress was stored.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "data" / "analytics.jsonl"));
}

TEST_F(FrameLoopTest, AStatsWriteThatFailsAtTheEndIsReportedWithItsOwnExitCode) {
    Options options = MakeOptions("data", true);
    options.frames = 10;
    // The folder exists when the session starts, so the path is writable then; removing the folder
    // later makes only the final write fail.
    const auto doomed = folder_ / "doomed";
    std::filesystem::create_directories(doomed);
    options.statsFile = (doomed / "stats.json").string();
    int code = 0;
    auto session = GameSession::Start(options, nullptr, code);
    ASSERT_TRUE(session);
    for (int i = 0; i < 5; ++i) {
        session->Frame();
    }
    // The folder goes away during the run.
    std::filesystem::remove_all(doomed);
    std::string error;
    EXPECT_FALSE(session->WriteStats(error));
    // The message has to contain the path, so that a user can tell which file was meant.
    EXPECT_NE(error.find(options.statsFile), std::string::npos) << error;
    // Ends the first session before the options are changed and used for a second run on the same
    // data folder.
    session.reset();

    // A device that opens but takes no bytes: the run itself succeeds, the report does not.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    // On Linux this device can be opened for writing but fails each write for lack of space, so
    // the failure appears only when the data is written out.
    options.statsFile = "/dev/full";
    testing::internal::CaptureStderr();
    code = splice::app::RunGame(options, nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    // A code of its own lets a caller tell a finished run without a report from one that was
    // refused at the start.
    EXPECT_EQ(code, splice::app::kExitStatsNotWritten);
    EXPECT_NE(err.find("cannot write the stats file '/dev/full'"), std::string::npos) << err;
}

}  // namespace
