/*
 * Checks how the data folder is chosen from an explicit path and the environment, how it is
 * created, and what a store does when it cannot be written. ChooseDataFolderPath yields just the
 * path, while ResolveDataFolder also creates the folder and reports whether it is writable. That
 * result is handed to KeyValueStore::Open. Where the environment matters, HOME points into a
 * temporary folder, so the user's own data is not touched.
 */
#include "engine/storage/DataFolder.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/StorageTestSupport.hpp"

namespace engine {
namespace {

using storage_test::ListFolder;
using storage_test::ScopedEnv;
using storage_test::TempFolder;

class DataFolderTest : public ::testing::Test {
protected:
    TempFolder temp_;
};

TEST_F(DataFolderTest, ChoosesExplicitThenAbsoluteXdgThenHome) {
    const std::filesystem::path home = temp_.path() / "home";
    const std::filesystem::path xdg = temp_.path() / "xdg";
    const std::filesystem::path fromHome = home / ".local" / "share" / "splice-sprint";
    struct Case {
        const char* name;
        std::optional<std::string> xdgValue;
        std::filesystem::path explicitDir;
        std::filesystem::path expected;
    };
    // An empty explicitDir means that none was given. Every row runs with HOME set, so the first
    // two also show that it does not win over the other sources.
    const Case cases[] = {
        {"explicit beats XDG", xdg.string(), temp_.path() / "given", temp_.path() / "given"},
        {"absolute XDG", xdg.string(), {}, xdg / "splice-sprint"},
        {"relative XDG is ignored", std::string("relative/xdg"), {}, fromHome},
        {"empty XDG is ignored", std::string(""), {}, fromHome},
        {"no XDG", std::nullopt, {}, fromHome},
    };
    ScopedEnv homeEnv("HOME", home.string());
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each row's value is undone before the next is set.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(ChooseDataFolderPath(c.explicitDir), c.expected) << c.name;
    }
}

TEST_F(DataFolderTest, CreatesMissingParentsAndLeavesNoProbeBehind) {
    ScopedEnv homeEnv("HOME", (temp_.path() / "home").string());
    ScopedEnv xdgEnv("XDG_DATA_HOME", std::nullopt);
    const DataFolder folder = ResolveDataFolder();
    const std::filesystem::path expected = temp_.path() / "home/.local/share/splice-sprint";
    EXPECT_EQ(folder.path, expected);
    EXPECT_TRUE(folder.writable) << folder.error;
    EXPECT_TRUE(folder.error.empty());
    ASSERT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_TRUE(ListFolder(expected).empty());
}

TEST_F(DataFolderTest, UnwritableFolderIsReportedAndTheStoreRunsInMemory) {
    const std::filesystem::path unwritable = storage_test::MakeUnwritableFolder(temp_.path());
    const DataFolder folder = ResolveDataFolder(unwritable);
    EXPECT_FALSE(folder.writable);
    EXPECT_NE(folder.error.find(unwritable.string()), std::string::npos) << folder.error;

    // Started after ResolveDataFolder, so the counts below cover the store alone.
    LogCapture log;
    KeyValueStore store = KeyValueStore::Open(folder);
    store.SetString("level", "2");
    store.SetString("level", "3");
    // Opening and two changes give a single error between them. The total of 1 on the next line
    // rules out messages at other levels.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetString("level"), "3");
}

}  // namespace
}  // namespace engine
