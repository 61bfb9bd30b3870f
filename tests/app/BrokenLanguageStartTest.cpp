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

class BrokenLanguageStartTest : public splice::apptest::EditedContentTest {
protected:
    void SetUp() override {
        CopyAndReplace("localization/de.lang", "\"loading\": \"Wird geladen...\",",
                       "\"loading\": \"Wird geladen {0\",");
    }
    Options GermanOptions() const {
        Options options = MakeOptions();
        options.language = "de";
        return options;
    }
};

TEST_F(BrokenLanguageStartTest, CheckingTheContentFailsNamingTheFileAndTheKey) {
    Options options = GermanOptions();
    options.checkContent = true;
    engine::LogCapture log;
    EXPECT_EQ(splice::app::RunGame(options, nullptr), splice::app::kExitContent);
    EXPECT_GE(CountNaming(log, engine::LogLevel::Error, {"de.lang", "/loading"}), 1)
        << "no error names de.lang and its missing key";
}

TEST_F(BrokenLanguageStartTest, TheGameStartsAndShowsTheEnglishTextWithOneNotice) {
    engine::LogCapture log;
    std::unique_ptr<GameSession> session = StartSession(GermanOptions());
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
    EXPECT_EQ(CountNaming(log, engine::LogLevel::Warning, {"de.lang", "'loading'"}), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
