#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.hpp"
#include "app/GameRun.hpp"
#include "app/GameSession.hpp"
#include "app/RaceSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/FileWriteHook.hpp"

using racetest::RaceFolder;

namespace {

splice::app::Options SelfPlayOptions(const std::filesystem::path& dataDir, int levels) {
    splice::app::Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.contentDir = std::string(SPLICE_SOURCE_DIR) + "/content";
    options.autoplayLevels = levels;
    options.seed = 3;
    return options;
}

// The disk fails from its construction until its destruction, whatever the test does between.
struct FailingDisk {
    explicit FailingDisk(int error) { engine::SetSimulatedWriteError(error); }
    ~FailingDisk() { engine::SetSimulatedWriteError(0); }
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

std::vector<std::string> ErrorsIn(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    }
    return errors;
}

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    int count = 0;
    for (const std::string& line : lines) {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace

// The disk fills up (or the folder turns read-only) while the second level is played: each of
// the two files the game keeps says so once, the self-play finishes the level on what is in
// memory, and the next start, with the disk writable again, finds the level saved before the
// failure, in a file that is whole, with no temporary file left beside it.
TEST(UnwritableDataFolderTest, AWriteFailureDuringPlayIsReportedOnceAndTheLastSaveSurvives) {
    for (const int error : {ENOSPC, EROFS}) {
        const std::string cause = std::strerror(error);
        SCOPED_TRACE(cause);
        RaceFolder folder("{" + RaceFolder::Stored("level", 2) + "}");
        const std::filesystem::path data = folder.path() / "data";
        {
            int code = 0;
            auto session = splice::app::GameSession::Start(SelfPlayOptions(data, 2), nullptr, code);
            ASSERT_TRUE(session) << code;
            splice::app::GameRun run(*session, SelfPlayOptions(data, 2));
            std::unique_ptr<engine::LogCapture> log;
            std::unique_ptr<FailingDisk> disk;
            while (run.Step()) {
                if (!disk && splice::app::GameRun::StoredLevel() == 3) {
                    ASSERT_EQ(folder.StoredValue("level"), 3);
                    log = std::make_unique<engine::LogCapture>();
                    disk = std::make_unique<FailingDisk>(error);
                }
            }
            ASSERT_TRUE(disk) << "the first level was never finished";
            EXPECT_EQ(run.Finish(), splice::app::kExitDone);
            EXPECT_EQ(splice::app::GameRun::StoredLevel(), 4);  // played on in memory

            const std::vector<std::string> errors = ErrorsIn(*log);
            EXPECT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
            EXPECT_EQ(CountContaining(errors, "prefs.json"), 1);
            EXPECT_EQ(CountContaining(errors, "kept in memory"), 1);
            EXPECT_EQ(CountContaining(errors, "analytics.jsonl"), 1);
            EXPECT_EQ(CountContaining(errors, cause), 2);
        }
        EXPECT_EQ(folder.StoredValue("level"), 3);
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "prefs.json" || name == "analytics.jsonl") << name;
        }
        EXPECT_NO_THROW(folder.AnalyticsCalls());

        // Writable again: the next start goes on from the saved level and saves again.
        engine::LogCapture log;
        ASSERT_EQ(splice::app::RunGame(SelfPlayOptions(data, 1), nullptr), splice::app::kExitDone);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(folder.StoredValue("level"), 4);
    }
}

// A data folder no one can create, root included (the kernel's /proc takes no new folders):
// one error naming it, and the whole level is played in memory.
TEST(UnwritableDataFolderTest, AFolderThatCannotBeCreatedGivesOneErrorAndTheLevelIsPlayed) {
    engine::LogCapture log;
    EXPECT_EQ(splice::app::RunGame(SelfPlayOptions("/proc/self/splice-sprint-data", 1), nullptr),
              splice::app::kExitDone);
    const std::vector<std::string> errors = ErrorsIn(log);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("/proc/self/splice-sprint-data"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("kept in memory"), std::string::npos) << errors[0];
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "1 level(s) played"));
}
