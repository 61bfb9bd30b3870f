/*
 * Feeds argument lists to ParseCommandLine and checks both outcomes. A line that sets many options
 * at once must land in the matching fields, and a malformed line must fail with a message that
 * says what was wrong. The result carries the options and the error together, so ok() decides
 * which half a test goes on to read.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.hpp"

using splice::app::AdsMode;
using splice::app::ParseCommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
    // Only --ads uses the joined form with an equals sign; the other values follow as separate
    // arguments, so both spellings are covered in one line.
    auto result = ParseCommandLine(
        {"--headless", "--data-dir", "/tmp/d", "--config",     "c.json",   "--seed",
         "42",         "--fixed-dt", "0.02",   "--frames",     "300",      "--autoplay",
         "5",          "--script",   "s.json", "--screenshot", "shot.png", "--ads=reward",
         "--offline",  "--content",  "cdir",   "--log-file",   "log.txt",  "--stats",
         "stats.json", "--steps",    "4",      "--language",   "pt-BR"});
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.configFile, "c.json");
    EXPECT_EQ(o.seed, 42u);
    // fixedDt, frames and autoplayLevels are dereferenced because they may be unset; the arguments
    // above give all three a value.
    EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
    EXPECT_EQ(*o.frames, 300);
    EXPECT_EQ(*o.autoplayLevels, 5);
    EXPECT_EQ(o.scriptFile, "s.json");
    EXPECT_EQ(o.screenshotFile, "shot.png");
    EXPECT_EQ(o.ads, AdsMode::Reward);
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(o.contentDir, "cdir");
    EXPECT_EQ(o.logFile, "log.txt");
    EXPECT_EQ(o.statsFile, "stats.json");
    EXPECT_EQ(o.stepsPerFrame, 4);
    EXPECT_EQ(o.language, "pt-BR");
}

TEST(CommandLineTest, BadValuesNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // Each row pairs arguments with a fragment of the message. The numeric rows probe different
    // limits: "--frames 0" is whole but below 1, while "--steps 1.5" lies between 1 and 16 but is
    // not whole.
    const Case cases[] = {
        {{"--frames", "ten"}, "--frames needs a whole number of 1 or more, not 'ten'"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--seed", "-3"}, "--seed needs a whole number of 0 or more, not '-3'"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds per frame"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds per frame"},
        {{"--ads", "maybe"}, "--ads takes reward, abort, unavailable or screen, not 'maybe'"},
        {{"--autoplay"}, "--autoplay needs a value"},
        {{"--data-dir", ""}, "--data-dir must not be empty"},
        {{"--stats"}, "--stats needs a value"},
        {{"--stats="}, "--stats must not be empty"},
        {{"--steps", "0"}, "--steps needs a whole number from 1 to 16, not '0'"},
        {{"--steps", "1.5"}, "--steps needs a whole number from 1 to 16, not '1.5'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--console", "log"},
         "--console takes Log, Config, Morphs, Controlls or Localization, not 'log'"},
        {{"--console", "Controls"}, "--console takes Log, Config, Morphs, Controlls"},
        {{"--console", "../prefs.json"}, "not '../prefs.json'"},
        {{"--console"}, "--console needs a value"},
        {{"--language", "xx"}, "--language takes a language code such as en, de"},
        {{"--language", "../de"}, "not '../de'"},
    };
    for (const Case& c : cases) {
        auto result = ParseCommandLine(c.args);
        EXPECT_FALSE(result.ok()) << c.args[0];
        // A substring search lets a row check just the part it cares about, such as "not '../de'",
        // without fixing the whole list of language codes.
        EXPECT_NE(result.error.find(c.expected), std::string::npos)
            << "got: " << result.error << " expected: " << c.expected;
    }
}

TEST(CommandLineTest, ConsoleOpensOnEachOfItsPages) {
    EXPECT_TRUE(ParseCommandLine({}).options.consolePage.empty());
    // Page names match by exact spelling and case: "log" and "Controls" are rejected in the cases
    // above.
    for (const char* page : {"Log", "Config", "Morphs", "Controlls", "Localization"}) {
        const auto result = ParseCommandLine({"--console", page});
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_EQ(result.options.consolePage, page);
    }
}
