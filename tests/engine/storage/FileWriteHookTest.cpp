/*
 * Checks that the file-written handler is called with the target path once per successful
 * WriteFileAtomically, and not for a failed write or after it is removed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "StorageTestSupport.hpp"
#include "engine/storage/AtomicFile.hpp"
#include "engine/storage/FileWriteHook.hpp"

namespace {

// Global because Record is a plain function with no state of its own.
std::vector<std::filesystem::path> g_written;

void Record(const std::filesystem::path& file) {
    g_written.push_back(file);
}

struct HandlerScope {
    // Emptied first, so paths left from an earlier run do not count.
    HandlerScope() {
        g_written.clear();
        engine::SetFileWrittenHandler(Record);
    }
    // Runs even when an ASSERT leaves the test early, so the handler cannot leak into other tests.
    ~HandlerScope() { engine::SetFileWrittenHandler(nullptr); }
};

}  // namespace

TEST(FileWriteHookTest, EachCompletedAtomicWriteIsToldOnceAndAFailedOneNever) {
    engine::storage_test::TempFolder folder;
    HandlerScope scope;
    const auto target = folder.path() / "prefs.json";
    ASSERT_EQ(engine::WriteFileAtomically(target, "{\"a\":1}"), "");
    ASSERT_EQ(engine::WriteFileAtomically(target, "{\"a\":2}"), "");
    EXPECT_EQ(g_written, (std::vector<std::filesystem::path>{target, target}));

    // A folder that is not there: the write fails and nothing is told to copy.
    EXPECT_NE(engine::WriteFileAtomically(folder.path() / "missing" / "prefs.json", "{}"), "");
    EXPECT_EQ(g_written.size(), 2u);

    engine::SetFileWrittenHandler(nullptr);
    // The write itself still succeeds without a handler.
    ASSERT_EQ(engine::WriteFileAtomically(target, "{}"), "");
    EXPECT_EQ(g_written.size(), 2u);
}
