#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "game/GameTypes.hpp"

namespace splice::test {

// A suite over the game's real content folder: loaded once for the suite (loading is the slow
// part), made the current asset database for each test and the previous one put back after.
// A fixture that overrides SetUp or TearDown calls these first and last respectively; one that
// needs the content validated, or assets of its own, loads it in its SetUpTestSuite through
// LoadContent.
class ContentSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadContent(/*validate=*/false); }
    static void TearDownTestSuite() {
        delete database;
        delete report;
        database = nullptr;
        report = nullptr;
    }
    static void LoadContent(bool validate) {
        RegisterGameTypes();
        database = new engine::AssetDatabase();
        report = new engine::ContentReport();
        database->LoadFolder(std::filesystem::path(SPLICE_SOURCE_DIR) / "content", *report);
        if (validate) {
            database->Validate(*report);
        }
    }

    void SetUp() override {
        previous_ = engine::AssetDatabase::Current();
        engine::AssetDatabase::SetCurrent(database);
    }
    void TearDown() override { engine::AssetDatabase::SetCurrent(previous_); }

    static inline engine::AssetDatabase* database = nullptr;
    static inline engine::ContentReport* report = nullptr;

private:
    engine::AssetDatabase* previous_ = nullptr;
};

}  // namespace splice::test
