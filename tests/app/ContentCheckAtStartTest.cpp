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
    // A windowed game whose checks take one piece a frame; headless where no GL window can
    // be made (the caller skips then).
    std::unique_ptr<GameSession> StartWindowed(float fixedDt) {
        Options options = MakeOptions();
        options.headless = false;
        options.fixedDt = fixedDt;
        int code = -1;
        std::unique_ptr<GameSession> session = GameSession::Start(options, nullptr, code);
        EXPECT_EQ(code, splice::app::kExitDone);
        if (session && !session->headless()) {
            session->SetContentCheckSecondsPerFrame(0.0);
        }
        return session;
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

// With a window the checks run a share a frame while the loading bar fills; broken content
// still ends the game before the main scene, with the same message.
TEST_F(ContentCheckAtStartTest, WithAWindowTheChecksSpreadOverFramesAndStillStopBeforeTheMain) {
    engine::LogCapture log;
    std::unique_ptr<GameSession> session = StartWindowed(1.0f / 60.0f);
    ASSERT_TRUE(session);
    if (session->headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    int frames = 0;
    while (session->Frame() && frames < 5000) {
        ++frames;
        ASSERT_FALSE(session->world().FindScene("Main")) << frames;
    }
    EXPECT_GT(frames, 2) << "the loading screen kept moving while the checks ran";
    EXPECT_EQ(session->failureCode(), splice::app::kExitContent);
    EXPECT_TRUE(NamesTheComponent(log));
    EXPECT_FALSE(session->world().FindScene("Main"));
}

// A bar that is full before the checks are through waits for them: the main scene is built
// only once everything is checked.
TEST_F(ContentCheckAtStartTest, WithAWindowTheMainSceneWaitsForTheWholeCheck) {
    content_.Write("zz_broken/Broken.json", R"({"templates": []})");
    std::unique_ptr<GameSession> session = StartWindowed(0.3f);  // the bar is full soon
    ASSERT_TRUE(session);
    if (session->headless()) {
        GTEST_SKIP() << "no display for a GL window on this machine";
    }
    int frames = 0;
    for (; frames < 200 && !session->world().FindScene("Main"); ++frames) {
        ASSERT_TRUE(session->Frame()) << frames;
        if (frames == 2) {
            EXPECT_FALSE(session->contentChecked()) << "one piece a frame takes longer";
        }
    }
    ASSERT_TRUE(session->world().FindScene("Main"));
    EXPECT_TRUE(session->contentChecked());
    EXPECT_EQ(session->failureCode(), splice::app::kExitDone);
    EXPECT_LT(frames, 20) << "the rest ran at once when the bar was full";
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
