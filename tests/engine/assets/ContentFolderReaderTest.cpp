/*
 * Checks that ContentFolderReader, which parses files on worker threads, gives the same result as
 * AssetDatabase::LoadFolder. The fixture writes a content folder with deliberate mistakes to the
 * temp directory; each load fills its own database and report, and Describe turns the pair into an
 * Outcome that can be compared as a whole. LoadFolder's outcome is the yardstick for each number
 * of workers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentFolderReader.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/render/RegisterRenderTypes.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

// What a load produced, in a form two loads can be compared by.
struct Outcome {
    std::vector<std::string> errors;  // "file|path|message"
    std::vector<std::string> textures;
    std::vector<std::string> templates;
    bool hasScene = false;
    // The assets' instance ids follow the load order, as physics and pools rely on.
    bool idsInLoadOrder = true;
    // Compares member by member, in order, so a field added to Outcome joins the comparison
    // without further work.
    bool operator==(const Outcome&) const = default;
};

Outcome Describe(const AssetDatabase& database, const ContentReport& report) {
    Outcome outcome;
    for (const ContentError& error : report.errors()) {
        outcome.errors.push_back(error.file + "|" + error.path + "|" + error.message);
    }
    // Ids must rise strictly from above 0; one step back turns the flag false and the && keeps it
    // so.
    int previousId = 0;
    for (const Texture* texture : database.FindAll<Texture>()) {
        outcome.textures.push_back(texture->name() + "=" + texture->file);
        outcome.idsInLoadOrder = outcome.idsInLoadOrder && texture->GetInstanceID() > previousId;
        previousId = texture->GetInstanceID();
    }
    for (const Template* source : database.Templates()) {
        outcome.templates.push_back(source->name());
    }
    outcome.hasScene = database.FindScene("Level") != nullptr;
    return outcome;
}

class ContentFolderReaderTest : public ::testing::Test {
protected:
    // Texture has to be registered before a load meets it as a "type", so this comes ahead of the
    // files.
    void SetUp() override {
        RegisterRenderTypes();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("splice-reader-" + std::to_string(::getpid()) + "-" + test->name()) / "content";
        std::filesystem::remove_all(folder_.parent_path());
        // Later files repeat earlier names, so the path order decides which one is kept and
        // which is reported; a big file makes the parsing threads finish out of order.
        std::string big = R"({"assets": [)";
        // The comma goes before each entry except the first, as JSON allows none at the end.
        for (int i = 0; i < 2000; ++i) {
            big += (i ? "," : "") + std::string(R"({"type": "Texture", "name": "Big)") +
                   std::to_string(i) + R"(", "fields": {"file": "big.png"}})";
        }
        big += "]}";
        Write("a/first.json", R"({"assets": [{"type": "Texture", "name": "Wood",
                                  "fields": {"file": "wood.png"}}],
                                  "templates": [{"name": "Crate", "root": {"name": "Crate"}}]})");
        Write("a/zbig.json", big);
        // Cut off in the middle, so it cannot be parsed; the files after it must still load.
        Write("b/broken.json", R"({"assets": [)");
        // Adds three errors: Wood and Crate are taken by a/first.json, and "Nothing" is no known
        // type. The scene still has to arrive.
        Write("b/second.json", R"({"assets": [{"type": "Texture", "name": "Wood",
                                   "fields": {"file": "other.png"}},
                                   {"type": "Nothing", "name": "X"}],
                                   "templates": [{"name": "Crate", "root": {"name": "Again"}}],
                                   "scenes": [{"name": "Level", "objects": []}]})");
        // The "size" entry is an error in one field; Stone itself is kept and counted below.
        Write("c.json", R"({"assets": [{"type": "Texture", "name": "Stone",
                            "fields": {"file": "stone.png", "size": 3}}]})");
        // Must be passed over without an error, since it is not a JSON file.
        Write("notes.txt", "not content");
    }
    void TearDown() override {
        // The error_code overload reports failure through its argument instead of throwing out of
        // the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_.parent_path(), ignored);
    }
    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before a load reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::filesystem::path folder_;
};

TEST_F(ContentFolderReaderTest, LoadsWhatLoadFolderLoadsWithTheSameErrorsWhateverTheWorkers) {
    AssetDatabase expectedDatabase;
    ContentReport expectedReport;
    expectedDatabase.LoadFolder(folder_, expectedReport);
    const Outcome expected = Describe(expectedDatabase, expectedReport);
    // One Wood, 2000 from the big file and one Stone; the second Wood is rejected.
    ASSERT_EQ(expected.textures.size(), 2002u);
    ASSERT_EQ(expected.textures.front(), "Wood=wood.png");
    ASSERT_EQ(expected.errors.size(), 5u);
    ASSERT_TRUE(expected.idsInLoadOrder);  // duplicate asset and template, type, JSON, field

    for (const int workers : {0, 1, 2, 4}) {
        // Thread timing differs from run to run, so each worker count gets several tries at
        // finishing in another order.
        for (int run = 0; run < 3; ++run) {
            AssetDatabase database;
            ContentReport report;
            ContentFolderReader reader(folder_, database, workers);
            reader.LoadInto(report);
            EXPECT_EQ(Describe(database, report), expected) << workers << " workers";
        }
    }
}

TEST_F(ContentFolderReaderTest, AMissingFolderIsReportedAsLoadFolderReportsIt) {
    const std::filesystem::path missing = folder_ / "nowhere";
    AssetDatabase expectedDatabase;
    ContentReport expected;
    expectedDatabase.LoadFolder(missing, expected);
    AssetDatabase database;
    ContentReport report;
    // The reader is gone after this statement, so what it loaded must live on in the database and
    // report.
    ContentFolderReader(missing, database, 2).LoadInto(report);
    EXPECT_EQ(Describe(database, report), Describe(expectedDatabase, expected));
    // Without this, two loads that both said nothing would count as equal.
    EXPECT_FALSE(report.ok());
}

}  // namespace
