// A normal start shows the loading screen before the content's deeper checks run; content
// that fails them still never reaches play: the game ends with the content exit code.
#include <gtest/gtest.h>

#include <memory>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "tests/app/ContentCopy.hpp"

using splice::app::GameSession;
using splice::app::Options;

namespace {

class ContentCheckAtStartTest : public splice::apptest::EditedContentTest {
protected:
    void SetUp() override {
        // Valid JSON the loader takes in; only building the template shows the fault.
        CopyAndAdd("zz_broken/Broken.json", R"({"templates": [{"name": "BrokenCrate",
            "root": {"name": "Crate", "components": [{"type": "NoSuchComponent"}]}}]})");
    }
    static bool NamesTheComponent(const engine::LogCapture& log) {
        return CountNaming(log, engine::LogLevel::Error, {"NoSuchComponent"}) > 0;
    }
};

TEST_F(ContentCheckAtStartTest, TheLoadingScreenShowsThenTheBrokenTemplateEndsTheGame) {
    engine::LogCapture log;
    std::unique_ptr<GameSession> session = StartSession(MakeOptions());
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->Frame());  // the loading screen
    ASSERT_TRUE(session->world().FindScene("Startup"));
    EXPECT_FALSE(NamesTheComponent(log));
    EXPECT_FALSE(session->Frame());
    EXPECT_EQ(session->failureCode(), splice::app::kExitContent);
    EXPECT_TRUE(NamesTheComponent(log));
    EXPECT_FALSE(session->Frame());  // and it stays over
    EXPECT_FALSE(session->world().FindScene("Main"));
}

TEST_F(ContentCheckAtStartTest, ARunEndsWithTheContentCodeEvenWhenItStopsAfterOneFrame) {
    for (const int frames : {1, 5}) {
        Options options = MakeOptions();
        options.frames = frames;
        EXPECT_EQ(splice::app::RunGame(options, nullptr), splice::app::kExitContent) << frames;
    }
}

TEST_F(ContentCheckAtStartTest, CheckingTheContentReportsTheTemplateAtOnce) {
    Options options = MakeOptions();
    options.checkContent = true;
    engine::LogCapture log;
    EXPECT_EQ(splice::app::RunGame(options, nullptr), splice::app::kExitContent);
    EXPECT_TRUE(NamesTheComponent(log));
}

}  // namespace
