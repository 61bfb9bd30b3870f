/*
 * Checks the console's log side without a view: listening to the engine log, keeping a bounded
 * number of entries, writing chosen levels to a file, and working page controls by their index.
 * The ring that reuses its slots is also tested on its own. Console tests share one instance, so
 * the fixture resets it around each test and also detaches it from the log and drops the share
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/debug/LogRing.hpp"

using namespace engine;

namespace {

class DebugConsoleLogTest : public ::testing::Test {
protected:
    void SetUp() override { console.Reset(); }
    void TearDown() override {
        console.DetachLog();
        console.Reset();
        // The sharing test expects to start with no folder set, so none may be left behind on the
        // shared instance.
        console.SetShareFolder({});
    }
    DebugConsole& console = DebugConsole::Instance();
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DebugConsoleLogTest, AttachedConsoleKeepsTheDefaultOutputAndOtherSinks) {
    console.AttachLog();
    // Each capture has to be ended by GetCapturedStderr before the next one starts.
    testing::internal::CaptureStderr();
    Log::Warning("seen on stderr {0}", 1);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("[warning] seen on stderr 1"), std::string::npos);
    ASSERT_EQ(console.log().size(), 1u);
    EXPECT_EQ(console.log().back().message, "seen on stderr 1");

    // A sink still replaces stderr as before, and the console still hears every entry.
    {
        LogCapture capture;
        testing::internal::CaptureStderr();
        Log::Error("captured");
        // The capture keeps the entry from stderr, but the attached console is not a sink that it
        // replaces.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "captured"));
    }
    EXPECT_EQ(console.log().back().message, "captured");

    console.DetachLog();
    Log::Warning("after detaching");
    // The last entry is still the one from before detaching; the newer warning did not arrive.
    EXPECT_EQ(console.log().back().message, "captured");
}

TEST_F(DebugConsoleLogTest, RingKeepsTheNewestEntriesAndCountsLevels) {
    for (int i = 0; i < 10000; ++i) {
        // Out of ten entries in a row one is an error, one a warning and eight are info: 0 is an
        // error, 5 a warning.
        const LogLevel level = i % 10 == 0  ? LogLevel::Error
                               : i % 5 == 0 ? LogLevel::Warning
                                            : LogLevel::Info;
        console.Append({level, std::to_string(i)});
    }
    ASSERT_EQ(console.log().size(), DebugConsole::kLogCapacity);
    EXPECT_EQ(console.log().front().message, std::to_string(10000 - DebugConsole::kLogCapacity));
    EXPECT_EQ(console.log().back().message, "9999");
    // The counts cover the entries still held, not the 10000 appended. The last 500, from 9500 to
    // 9999, hold 50 errors, 50 warnings and 400 info lines.
    EXPECT_EQ(console.CountLevel(LogLevel::Error), 50);
    EXPECT_EQ(console.CountLevel(LogLevel::Warning), 50);
    EXPECT_EQ(console.CountLevel(LogLevel::Info), 400);
    console.ClearLog();
    EXPECT_TRUE(console.log().empty());
}

TEST_F(DebugConsoleLogTest, SharingWritesTheShownLevelsToTheFixedFileOnly) {
    std::string error;
    std::filesystem::path written;
    EXPECT_FALSE(console.ShareLog(DebugConsole::kAllLevels, written, error));
    EXPECT_NE(error.find("no folder"), std::string::npos);

    const auto folder = std::filesystem::temp_directory_path() / "splice-console-share-test";
    // Clears what an interrupted run may have left.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    console.SetShareFolder(folder);
    console.Append({LogLevel::Info, "hello"});
    console.Append({LogLevel::Warning, "careful"});
    console.Append({LogLevel::Error, "broken"});
    // The levels are a bit mask; the warning is left out of it and must be missing from the file.
    const unsigned shown =
        DebugConsole::LevelBit(LogLevel::Info) | DebugConsole::LevelBit(LogLevel::Error);
    ASSERT_TRUE(console.ShareLog(shown, written, error)) << error;
    EXPECT_EQ(written, folder / "console-log.txt");
    EXPECT_EQ(ReadAll(written), "[info] hello\n[error] broken\n");

    // A second share replaces the file.
    console.ClearLog();
    ASSERT_TRUE(console.ShareLog(DebugConsole::kAllLevels, written, error)) << error;
    // An empty log still writes, so the old lines are gone and not kept or appended to.
    EXPECT_EQ(ReadAll(written), "");

    // The folder does not exist and sharing must not create it: it fails with an error text.
    console.SetShareFolder(folder / "missing");
    EXPECT_FALSE(console.ShareLog(DebugConsole::kAllLevels, written, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(folder);
}

TEST_F(DebugConsoleLogTest, PageControlsByPlaceHandleRepeatedLabelsAndWrongKinds) {
    DebugPage page("Config");
    std::vector<std::string> calls;
    page.AddButton("Same", [&] { calls.push_back("first"); });
    page.AddButton("Same", [&] { calls.push_back("second"); });
    page.AddInput("Speed", "1", 7, [&](int id, std::string_view text) {
        calls.push_back(std::to_string(id) + "=" + std::string(text));
    });
    page.AddDropdown("Empty", {}, 0, [&](int) { calls.push_back("never"); });

    // Addressing by index reaches the second of two buttons with the same label.
    EXPECT_TRUE(page.ClickAt(1));
    EXPECT_FALSE(page.ClickAt(2));  // an input, not a button
    // Setting the text both stores it in the control and calls the handler with the id given to
    // AddInput, 7, not with the index 2.
    EXPECT_TRUE(page.SetInputTextAt(2, "2.5"));
    EXPECT_EQ(page.controls()[2].text, "2.5");
    EXPECT_FALSE(page.SelectAt(3, 0));  // no entries
    EXPECT_FALSE(page.ClickAt(99));
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "7=2.5"}));
}

}  // namespace

// The ring reuses its slots: a view that follows new entries sees each one even when the ring
// is full, and a slot that once held a very long line does not keep that memory.
TEST(LogRingTest, AFullRingStillCountsNewEntriesAndLongLinesDoNotPinTheirMemory) {
    LogRing ring(3);
    for (int i = 0; i < 3; ++i) {
        ring.Push({LogLevel::Info, "short"});
    }
    const size_t before = ring.appended();
    ring.Push({LogLevel::Error, std::string(100000, 'x')});
    EXPECT_EQ(ring.size(), 3u);
    // The size stays at 3 once the ring is full, so a follower has to watch this running count to
    // notice new entries.
    EXPECT_EQ(ring.appended(), before + 1);
    EXPECT_EQ(ring.Count(LogLevel::Error), 1);
    EXPECT_EQ(ring.back().message.size(), 100000u);

    for (int i = 0; i < 3; ++i) {
        ring.Push({LogLevel::Warning, "w" + std::to_string(i)});
    }
    EXPECT_EQ(ring.Count(LogLevel::Error), 0);
    EXPECT_EQ(ring.Count(LogLevel::Info), 0);
    EXPECT_EQ(ring.Count(LogLevel::Warning), 3);
    std::vector<std::string> kept;
    for (const LogEntry& entry : ring) {
        // Assigning a short text to a string normally keeps its old buffer, so a reused slot could
        // hold on to 100000 bytes. The capacity shows that the slot let go of it.
        EXPECT_LT(entry.message.capacity(), 100000u);
        kept.push_back(entry.message);
    }
    // Iteration goes from oldest to newest, wherever the slots wrap around.
    EXPECT_EQ(kept, (std::vector<std::string>{"w0", "w1", "w2"}));

    ring.Clear();
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(ring.Count(LogLevel::Warning), 0);
    ring.Push({LogLevel::Info, "after"});
    EXPECT_EQ(ring.front().message, "after");
}
