/*
 * Exercises KeyValueStore against real files: each test works in its own temporary folder, changes
 * a store, then opens a second one on the same folder to see what reached the disk. Broken content
 * is written to prefs.json by hand before opening, which is when the store reads, repairs or moves
 * files. LogCapture counts the messages of a step, so a test can demand exactly one warning or
 * error, or silence. The last tests cover stores that cannot write or were never meant to.
 */
#include "engine/storage/KeyValueStore.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/storage/StorageTestSupport.hpp"

namespace engine {
namespace {

using storage_test::ListFolder;
using storage_test::ReadFile;
using storage_test::TempFolder;
using storage_test::WriteFile;

class KeyValueStoreTest : public ::testing::Test {
protected:
    std::filesystem::path PrefsPath() const { return folder_.path() / "prefs.json"; }

    // Returns bare names, to be joined with the folder's path. Searching backwards from position 0
    // can match only at the start, so this is a prefix test.
    std::vector<std::string> CorruptFiles() const {
        std::vector<std::string> found;
        for (const std::string& name : ListFolder(folder_.path())) {
            if (name.rfind("prefs.json.corrupt-", 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }

    TempFolder folder_;
};

TEST_F(KeyValueStoreTest, TextsSurviveReopeningByteForByte) {
    // The store must not interpret its texts, even those that are JSON themselves. The last pair
    // gives its lengths, 7 and 3, because a plain literal would end at the embedded zero byte.
    const StoredTexts texts = {
        {"level", R"({"m_Version":"1.0","m_Value":3})"},
        {"settings",
         R"({"m_Version":"1.0","m_Value":{"isSoundEnable":true,"isMusicEnable":false,"isVibrationEnable":true}})"},
        {"FightingData", "  spaced \"quoted\" back\\slash\nnew line\ttab"},
        {"unicode", "Zutat \xC3\xA4 \xE2\x9C\x93 \xF0\x9F\x8D\x93"},
        {"empty", ""},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
    };
    {
        KeyValueStore store = KeyValueStore::Open(folder_.path());
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& [key, text] : texts) {
            ASSERT_TRUE(store.SetString(key, text));
        }
        // No Save(): every change is already on disk.
    }
    KeyValueStore reopened = KeyValueStore::Open(folder_.path());
    EXPECT_EQ(reopened.Entries(), texts);
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("level"), texts.at("level"));
    // A missing key gives nullopt, or the fallback if one is passed. A stored empty text counts as
    // present and wins over the fallback.
    EXPECT_EQ(reopened.GetString("missing"), std::nullopt);
    EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(reopened.GetString("empty", "fallback"), "");

    // The file is one object of strings, keys in sorted order.
    const std::string file = ReadFile(PrefsPath());
    const nlohmann::json parsed = nlohmann::json::parse(file);
    ASSERT_TRUE(parsed.is_object());
    EXPECT_EQ(parsed.at("level"), texts.at("level"));
    // The order is by byte value, so the capital F comes before the lower-case keys.
    EXPECT_LT(file.find("\"FightingData\""), file.find("\"empty\""));
    EXPECT_LT(file.find("\"empty\""), file.find("\"level\""));
    EXPECT_LT(file.find("\"settings\""), file.find("\"unicode\""));
    // Also shows that no temporary file is left over from the writes.
    EXPECT_EQ(ListFolder(folder_.path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(KeyValueStoreTest, OverwriteAndDeletesArePersisted) {
    {
        KeyValueStore store = KeyValueStore::Open(folder_.path());
        store.SetString("a", "1");
        store.SetString("b", "2");
        store.SetString("c", "3");
        store.SetString("a", "one");
        store.DeleteKey("b");
        // Deleting an unknown key must leave the other entries alone.
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("b"));
    }
    {
        KeyValueStore store = KeyValueStore::Open(folder_.path());
        EXPECT_EQ(store.Entries(), (StoredTexts{{"a", "one"}, {"c", "3"}}));
        store.DeleteAll();
        EXPECT_TRUE(store.Entries().empty());
    }
    // Opened anew, because the check above saw just the memory of the store that did the deleting.
    EXPECT_TRUE(KeyValueStore::Open(folder_.path()).Entries().empty());
}

TEST_F(KeyValueStoreTest, SaveRewritesAFileRemovedBehindItsBack) {
    KeyValueStore store = KeyValueStore::Open(folder_.path());
    store.SetString("level", "7");
    std::filesystem::remove(PrefsPath());
    // Nothing has changed since SetString, yet Save has to write the whole content again, not skip
    // the work as already done.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(KeyValueStore::Open(folder_.path()).GetString("level"), "7");
}

TEST_F(KeyValueStoreTest, KillBeforeRenameKeepsOldDataAndStrayFilesAreRemoved) {
    // The store is a temporary that is gone at the end of this statement; the value is on disk by
    // then.
    KeyValueStore::Open(folder_.path()).SetString("level", R"({"m_Version":"1.0","m_Value":4})");
    const std::string good = ReadFile(PrefsPath());
    // What a run killed between writing its temporary file and the rename leaves behind, once
    // from another process and once from one that had this process's id.
    WriteFile(folder_.path() / "prefs.json.tmp-424242", R"({"level": "{\"m_Vers)");
    WriteFile(folder_.path() / fmt::format("prefs.json.tmp-{}", getpid()), "");

    LogCapture log;
    KeyValueStore store = KeyValueStore::Open(folder_.path());
    EXPECT_EQ(store.GetString("level"), R"({"m_Version":"1.0","m_Value":4})");
    // Opening removes both stray files, whatever process id they carry, and leaves prefs.json as
    // it was. This is routine cleaning, so nothing is logged.
    EXPECT_EQ(ListFolder(folder_.path()), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(ReadFile(PrefsPath()), good);
    EXPECT_TRUE(log.Entries().empty());

    // A normal write must still work after the cleaning and take its own temporary file away
    // again.
    store.SetString("level", R"({"m_Version":"1.0","m_Value":5})");
    EXPECT_EQ(ListFolder(folder_.path()), std::vector<std::string>{"prefs.json"});
}

// `name` becomes the end of the test's name, where GoogleTest accepts just letters, digits and
// underscores.
struct CorruptCase {
    const char* name;
    std::string content;
    const char* problem;  // part of the warning
};

class KeyValueStoreCorruptTest : public KeyValueStoreTest,
                                 public ::testing::WithParamInterface<CorruptCase> {};

// The inner block ends the first store and its log capture before the second opening, so that
// opening is judged by its own messages.
TEST_P(KeyValueStoreCorruptTest, MovedAsideWithOneWarningAndPlayGoesOnFromDefaults) {
    const CorruptCase& param = GetParam();
    WriteFile(PrefsPath(), param.content);
    {
        LogCapture log;
        KeyValueStore store = KeyValueStore::Open(folder_.path());
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_TRUE(store.IsPersistent());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
        const std::vector<std::string> corrupt = CorruptFiles();
        ASSERT_EQ(corrupt.size(), 1u);
        // The copy set aside must be byte for byte what was found, so that a user's data can still
        // be recovered by hand.
        EXPECT_EQ(ReadFile(folder_.path() / corrupt[0]), param.content);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, PrefsPath().string()))
            << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, corrupt[0])) << log.Entries()[0].message;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, param.problem)) << log.Entries()[0].message;

        // The store stays persistent after the move: this change creates a fresh prefs.json, which
        // the second opening reads without a warning or another corrupt copy.
        store.SetString("level", "2");
    }
    LogCapture log;
    EXPECT_EQ(KeyValueStore::Open(folder_.path()).Entries(), (StoredTexts{{"level", "2"}}));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(CorruptFiles().size(), 1u);
}

// The cases fail at different stages: text that does not parse, valid JSON whose top level is not
// an object, and an object in which no value is a string. The expected piece of the warning names
// the JSON type found or the parser's complaint.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreCorruptTest,
    ::testing::Values(
        CorruptCase{"Garbage", "\x01\xff garbage ]]", "not valid JSON"},
        CorruptCase{"Empty", "", "not valid JSON"},
        CorruptCase{"TruncatedJson", R"({"level": "{\"m_Version\":\"1.0\",)", "not valid JSON"},
        CorruptCase{"JsonArray", R"(["level", "3"])", "array"},
        CorruptCase{"JsonString", R"("level")", "string"},
        CorruptCase{"NumberValues", R"({"level": 3, "FightingData": 1.5})", "\"level\" (number)"},
        // A number JSON cannot hold is refused like any other broken text, not thrown.
        CorruptCase{"NumberTooLarge", R"({"level": 1e999})", "number overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, ReadableEntriesBesideBadValuesAreKept) {
    const std::string original =
        R"({"items": "[]", "level": 3, "settings": "{}", "tutorials": null, "x": {"a": "b"}})";
    WriteFile(PrefsPath(), original);
    {
        LogCapture log;
        KeyValueStore store = KeyValueStore::Open(folder_.path());
        // Just entries whose value is a string survive. The object under "x" is dropped whole,
        // although the value inside it is a string.
        EXPECT_EQ(store.Entries(), (StoredTexts{{"items", "[]"}, {"settings", "{}"}}));
        ASSERT_EQ(log.Entries().size(), 1u);
        // Three bad values share one warning, which names each key with its type.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"level\" (number)"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"tutorials\" (null)"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"x\" (object)"));
        ASSERT_EQ(CorruptFiles().size(), 1u);
        // The complete original is kept, including the values that were dropped.
        EXPECT_EQ(ReadFile(folder_.path() / CorruptFiles()[0]), original);
    }
    // The salvaged entries are written back, so the next start is clean.
    LogCapture log;
    EXPECT_EQ(KeyValueStore::Open(folder_.path()).Entries(),
              (StoredTexts{{"items", "[]"}, {"settings", "{}"}}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(KeyValueStoreTest, RepeatedCorruptionKeepsEveryCorruptCopy) {
    // Both corruptions normally fall within the same second and so share a time stamp.
    LogCapture log;
    WriteFile(PrefsPath(), "first broken");
    // The returned store is not needed: opening alone moves the broken file aside. That also
    // clears the way for the second broken one.
    KeyValueStore::Open(folder_.path());
    WriteFile(PrefsPath(), "second broken");
    KeyValueStore::Open(folder_.path());

    std::vector<std::string> contents;
    for (const std::string& name : CorruptFiles()) {
        contents.push_back(ReadFile(folder_.path() / name));
    }
    // Sorted by content, so the test does not depend on how the copies are named. If the second
    // had taken the first one's name, one text would be missing here.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(KeyValueStoreTest, UnwritableFolderGivesOneErrorAndKeepsValuesInMemory) {
    const std::filesystem::path unwritable = storage_test::MakeUnwritableFolder(folder_.path());
    LogCapture log;
    // The store has to stay usable without a disk, so changes go on working in memory while Save
    // reports failure.
    KeyValueStore store = KeyValueStore::Open(unwritable);
    store.SetString("level", "2");
    store.SetString("level", "3");
    store.SetString("items", "[]");
    store.DeleteKey("items");
    EXPECT_FALSE(store.Save());

    // Opening, four changes and a Save are six chances to complain, but the failure is logged
    // once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, unwritable.string())) << log.Entries()[0].message;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetString("level"), "3");
    EXPECT_FALSE(store.HasKey("items"));
    // When run as root the folder is a path below a plain file, and exists() gives false for that
    // too.
    EXPECT_FALSE(std::filesystem::exists(unwritable / "prefs.json"));
}

TEST_F(KeyValueStoreTest, UnreadableFileIsLeftAloneWithOneError) {
    std::filesystem::create_directory(PrefsPath());  // reading fails, yet it is not ours to move
    WriteFile(PrefsPath() / "inside", "keep me");
    LogCapture log;
    KeyValueStore store = KeyValueStore::Open(folder_.path());
    // The value is kept in memory, and setting it must not add a second error or replace what
    // stands at the path.
    store.SetString("level", "2");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(store.GetString("level"), "2");
    // Unlike content that was read and found broken, something that cannot be read is not moved
    // aside, so the inner file is still in its place.
    EXPECT_EQ(ReadFile(PrefsPath() / "inside"), "keep me");
    EXPECT_TRUE(CorruptFiles().empty());
}

TEST_F(KeyValueStoreTest, InvalidUtf8IsRejectedWithAnErrorAndChangesNothing) {
    KeyValueStore store = KeyValueStore::Open(folder_.path());
    store.SetString("level", "1");
    const std::string before = ReadFile(PrefsPath());
    LogCapture log;
    // \xC3 opens a two-byte sequence, but "(" cannot continue one. \xFF never occurs in UTF-8. The
    // first call tests the value, the second the key.
    EXPECT_FALSE(store.SetString("level", "bad \xC3("));
    EXPECT_FALSE(store.SetString("bad \xFF key", "1"));
    // Each rejected call logs its own error, unlike a failing folder, which is reported once.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"level\""));
    // The old value, the number of entries and the file are all unchanged. A refused text is no
    // disk failure, so the store stays persistent.
    EXPECT_EQ(store.GetString("level"), "1");
    EXPECT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(ReadFile(PrefsPath()), before);
    EXPECT_TRUE(store.IsPersistent());
}

TEST_F(KeyValueStoreTest, InMemoryStoreNeverTouchesTheDisk) {
    LogCapture log;
    KeyValueStore store = KeyValueStore::InMemory();
    store.SetString("level", "2");
    store.SetString("items", "[]");
    store.DeleteKey("items");
    EXPECT_EQ(store.GetString("level"), "2");
    EXPECT_FALSE(store.HasKey("items"));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.FilePath().empty());
    // Save returns false as it does for an unwritable folder, but no error is logged, since
    // working without a file was asked for here.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace engine
