/*
 * Calls a LocalOrvelKit and checks the JSON lines its analytics leave in three places:
 * analytics.jsonl in the data folder, the in-memory lines(), and the log at Info level. Lines are
 * compared as whole strings, so the order of the keys and the lack of spaces count as much as the
 * values. When the file cannot be written, or no folder is given, the log still gets each line.
 * The last test uses the engine's file-written handler, which is not tied to a kit and so has to
 * be set before the calls and taken off after them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "KitTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/FileWriteHook.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/OrvelApp.hpp"

using namespace splice;

namespace {

class LocalKitAnalyticsTest : public ::testing::Test {
protected:
    // The kit is given only the folder and picks the file name itself, so this name has to match
    // the kit's.
    std::filesystem::path File() const { return folder.path() / "analytics.jsonl"; }

    // As a fixture member it is new for each test and outlives the kits declared in the test
    // bodies.
    kittest::TempFolder folder;
};

TEST_F(LocalKitAnalyticsTest, EachTrackingCallIsOneCompactLineWithItsArgumentsByName) {
    // The rows run in turn on one kit, so after row n the file must hold n lines. An ad placement
    // impression has no call name of its own: it is written as a trackEvent with a fixed
    // eventName. In the last row the raw string holds JSON escapes, a backslash and a letter or
    // quote, so a line break inside a name does not split the line.
    const struct {
        std::function<void(LocalOrvelKit&)> call;
        std::string line;
    } cases[] = {
        {[](LocalOrvelKit& k) { k.trackLevelStarted(3); },
         R"({"call":"trackLevelStarted","level":3})"},
        {[](LocalOrvelKit& k) { k.trackLevelCompleted(3, 100); },
         R"({"call":"trackLevelCompleted","level":3,"score":100})"},
        {[](LocalOrvelKit& k) { k.trackLevelFailed(4, 0); },
         R"({"call":"trackLevelFailed","level":4,"score":0})"},
        {[](LocalOrvelKit& k) { k.trackChunkStarted("pricking_started", 1); },
         R"({"call":"trackChunkStarted","name":"pricking_started","number":1})"},
        {[](LocalOrvelKit& k) { k.trackChunkCompleted(); }, R"({"call":"trackChunkCompleted"})"},
        {[](LocalOrvelKit& k) { k.trackChunkFailed(); }, R"({"call":"trackChunkFailed"})"},
        {[](LocalOrvelKit& k) { k.trackEvent("reset_button_cliced"); },
         R"({"call":"trackEvent","eventName":"reset_button_cliced"})"},
        {[](LocalOrvelKit& k) { k.trackRewardedOffer("ad_rewarded_lootbox", ""); },
         R"({"call":"trackRewardedOffer","place":"ad_rewarded_lootbox","extra":""})"},
        {[](LocalOrvelKit& k) { k.trackAdPlacementImpression("BillboardLeft", 2); },
         R"({"call":"trackEvent","eventName":"ad_placement_impression","placement":"BillboardLeft","level":2})"},
        {[](LocalOrvelKit& k) { k.trackChunkStarted("say \"hi\"\n", 2); },
         R"({"call":"trackChunkStarted","name":"say \"hi\"\n","number":2})"},
    };
    std::vector<std::string> expected;
    {
        // The inner block ends this kit before a second one opens the same file.
        LocalOrvelKit kit({.dataFolder = folder.path()});
        for (const auto& c : cases) {
            c.call(kit);
            expected.push_back(c.line);
            // Flushed per line: the file holds it before the kit goes away.
            EXPECT_EQ(kittest::ReadLines(File()), expected);
        }
        // Copied into a vector so that == works whatever container lines() returns.
        EXPECT_EQ(std::vector<std::string>(kit.analytics().lines().begin(),
                                           kit.analytics().lines().end()),
                  expected);
    }
    // A later run appends.
    LocalOrvelKit again({.dataFolder = folder.path()});
    // Ten rows came before, so the file now has 11 lines; a kit that truncated it on opening would
    // leave 1.
    again.trackChunkCompleted();
    EXPECT_EQ(kittest::ReadLines(File()).size(), expected.size() + 1);
}

TEST_F(LocalKitAnalyticsTest, KitCallsOtherThanPollsAreLoggedToo) {
    LocalOrvelKit kit({.dataFolder = folder.path(), .ads = LocalAdsMode::Unavailable});
    engine::LogCapture log;
    kit.init(OrvelApp::MakeConfig());
    // These four calls are the polls. The comparison below covers the whole file, so it fails if
    // one of them writes a line: ten calls on the kit give six lines.
    kit.isInitialized();
    kit.initializedProgress();
    kit.isRewardedAvailable("ad_rewarded_lootbox");
    kit.hasLocalizedMessage("ok_button");
    // With ads unavailable the line still appears, and it records the outcome as "shown":false.
    // The rewarded line below carries no such field.
    kit.showInterstitial("ad_interstitial_path_split", [] {});
    kit.showRewarded("ad_rewarded_lootbox", [](bool) {});
    kit.showCustomRateAppPopup(0);
    kit.hideBanner();
    kit.changeLanguage(OrvelLanguage::German);
    EXPECT_EQ(
        kittest::ReadLines(File()),
        (std::vector<std::string>{
            R"({"call":"init","appKey":"splcspr"})",
            R"({"call":"showInterstitial","place":"ad_interstitial_path_split","shown":false})",
            R"({"call":"showRewarded","place":"ad_rewarded_lootbox"})",
            R"({"call":"showCustomRateAppPopup","rate":0,"show":false})",
            R"({"call":"hideBanner"})",
            R"({"call":"changeLanguage","language":"German"})",
        }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, R"({"call":"hideBanner"})"));
}

TEST_F(LocalKitAnalyticsTest, AFolderThatCannotBeWrittenGivesOneErrorAndAnalyticsGoOn) {
    // A plain file where the folder should be: nothing can be created inside, even as root.
    const std::filesystem::path notAFolder = folder.Write("not-a-folder", "x");
    // Capturing starts before the kit is built, so an error raised by its constructor is counted
    // too.
    engine::LogCapture log;
    LocalOrvelKit kit({.dataFolder = notAFolder});
    kit.trackLevelStarted(1);
    kit.trackLevelCompleted(1, 100);

    // Two lines fail to reach the disk but only one error is logged: the failure is reported once,
    // not per line.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "analytics.jsonl"));
    EXPECT_FALSE(kit.analytics().writesFile());
    // Losing the file does not lose the lines; both are still kept in memory.
    EXPECT_EQ(kit.analytics().lines().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, R"({"call":"trackLevelStarted","level":1})"));
    EXPECT_EQ(kittest::ReadText(notAFolder), "x");
}

TEST_F(LocalKitAnalyticsTest, WithoutADataFolderAnalyticsGoToTheLogOnlyWithoutAnError) {
    engine::LogCapture log;
    // Default settings name no data folder, which is a valid choice and not a failure, hence no
    // error.
    LocalOrvelKit kit;
    kit.trackEvent("reset_button_cliced");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "reset_button_cliced"));
}

}  // namespace

namespace {
// The handler captures nothing and records here. The list outlives a test, so the test clears it
// first.
std::vector<std::filesystem::path> g_analyticsWrites;
}

TEST_F(LocalKitAnalyticsTest, EachLineOnDiskIsToldToTheFileWrittenHandler) {
    g_analyticsWrites.clear();
    engine::SetFileWrittenHandler(
        [](const std::filesystem::path& file) { g_analyticsWrites.push_back(file); });
    {
        LocalOrvelKit kit({.dataFolder = folder.path()});
        kit.trackLevelStarted(1);
        kit.trackChunkStarted("pricking_started", 1);
    }
    LocalOrvelKit memoryOnly;
    memoryOnly.trackLevelStarted(1);  // no file: nothing to copy
    // Without this, kits in later tests would go on adding to the list.
    engine::SetFileWrittenHandler(nullptr);
    // The same path twice: the handler is told once per line written, not once per file.
    EXPECT_EQ(g_analyticsWrites, (std::vector<std::filesystem::path>{File(), File()}));
}
