// A content folder whose German text for the loading screen's label is broken (a placeholder
// never closed): the game still starts and shows the English text with one notice, while
// --check-content refuses the folder and names the file and the key.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/GameSession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Text.hpp"
#include "tests/app/ContentCopy.hpp"

using splice::app::GameSession;
using splice::app::Options;

namespace {

class BrokenLanguageStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_.Copy();
        std::string german = content_.Read("localization/de.lang");
        const std::string line = "\"loading\": \"Wird geladen...\",";
        const size_t at = german.find(line);
        ASSERT_NE(at, std::string::npos) << "de.lang no longer has its loading text";
        german.replace(at, line.size(), "\"loading\": \"Wird geladen {0\",");
        content_.Write("localization/de.lang", german);
    }

    Options MakeOptions() const {
        Options options;
        options.headless = true;
        options.contentDir = content_.folder().string();
        options.dataDir = content_.dataFolder().string();
        options.language = "de";
        return options;
    }

    splice::apptest::ContentCopy content_{
        ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(BrokenLanguageStartTest, CheckingTheContentFailsNamingTheFileAndTheKey) {
    Options options = MakeOptions();
    options.checkContent = true;
    engine::LogCapture log;
    EXPECT_EQ(splice::app::RunGame(options, nullptr), splice::app::kExitContent);
    bool named = false;
    for (const engine::LogEntry& entry : log.Entries()) {
        named = named || (entry.message.find("de.lang") != std::string::npos &&
                          entry.message.find("/loading") != std::string::npos);
    }
    EXPECT_TRUE(named) << "no error names de.lang and its missing key";
}

TEST_F(BrokenLanguageStartTest, TheGameStartsAndShowsTheEnglishTextWithOneNotice) {
    engine::LogCapture log;
    int code = -1;
    std::unique_ptr<GameSession> session = GameSession::Start(MakeOptions(), nullptr, code);
    ASSERT_EQ(code, splice::app::kExitDone);
    ASSERT_TRUE(session);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(session->Frame());
    }
    EXPECT_EQ(session->failureCode(), splice::app::kExitDone);
    engine::GameObject* label = session->world().Find("Loading");
    ASSERT_TRUE(label);
    const engine::Text* text = label->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "Loading...");
    int notices = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        notices += entry.level == engine::LogLevel::Warning &&
                   entry.message.find("de.lang") != std::string::npos &&
                   entry.message.find("'loading'") != std::string::npos;
    }
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
