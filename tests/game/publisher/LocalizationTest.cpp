/*
 * Checks localised texts at three levels: FormatLocalized filling placeholders, ParseTextTable
 * reading .lang files as JSON objects of strings, and lookups through a LocalOrvelKit. The kit
 * starts in the device's language, or in the one the config forces at init(). A lookup tries the
 * current language, then English, then gives an empty string. The device language comes from
 * process-wide state, the LANGUAGE variable and the DeviceServices override, so tests that change
 * it put it back through destructors.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "KitTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DeviceServices.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/LocalizedFormat.hpp"
#include "game/publisher/LocalizedTexts.hpp"
#include "game/publisher/OrvelApp.hpp"

using namespace splice;

namespace {

// The game's real texts, read from the source tree; the build has to define SPLICE_SOURCE_DIR.
const std::filesystem::path kContentTexts =
    std::filesystem::path(SPLICE_SOURCE_DIR) / "content" / "localization";

// Sets LANGUAGE for the life of the object (the device language comes from it).
class ScopedLanguage {
public:
    explicit ScopedLanguage(const char* value) {
        // The value is copied before setenv runs, since that call may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv("LANGUAGE")) {
            old_ = old;
        }
        ::setenv("LANGUAGE", value, 1);
    }
    ~ScopedLanguage() {
        if (old_) {
            ::setenv("LANGUAGE", old_->c_str(), 1);
        } else {
            ::unsetenv("LANGUAGE");
        }
    }

private:
    // Empty when the variable did not exist, which is not the same as an empty value: the
    // destructor then removes it instead of setting it.
    std::optional<std::string> old_;
};

// Three values, so only the indexes 0 to 2 name one.
std::string Format(std::string_view format) {
    const std::array<std::string_view, 3> values{"A", "B", "C"};
    return FormatLocalized(format, values);
}

TEST(LocalizedFormatTest, PlaceholdersAreFilledAndBadOnesStayAsWritten) {
    // Doubled braces stand for a literal one, so {{0}} gives {0}. Whatever is not a plain index in
    // range is copied unchanged: {3} with three values, a number too big for an integer, a format
    // suffix such as :D2, or a brace that is never closed.
    const struct {
        const char* format;
        const char* result;
    } cases[] = {
        {"{0} and {1}", "A and B"},
        {"{2}{2}{0}", "CCA"},
        {"{{0}} is {0}", "{0} is A"},
        {"no placeholders", "no placeholders"},
        {"{3} names no value", "{3} names no value"},
        {"{x} {-1} {} { 0}", "{x} {-1} {} { 0}"},
        {"unclosed {0", "unclosed {0"},
        {"stray } and {", "stray } and {"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{0:D2}", "{0:D2}"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.format), c.result) << c.format;
    }
}

TEST(LocalizationTest, TheGamesTextFilesHoldTheSameKeysInEveryLanguage) {
    TextTable english;
    TextTable german;
    // The parser returns an error text, empty on success. ASSERT stops here because the checks
    // below need both tables.
    ASSERT_EQ(ParseTextTable(kittest::ReadText(kContentTexts / "en.lang"), english), "");
    ASSERT_EQ(ParseTextTable(kittest::ReadText(kContentTexts / "de.lang"), german), "");
    EXPECT_GT(english.size(), 20u);
    for (const auto& [key, text] : english) {
        EXPECT_TRUE(german.contains(key)) << key;
        EXPECT_FALSE(text.empty()) << key;
    }
    // Each English key was found in the German table, so equal sizes mean German has no extra keys
    // either.
    EXPECT_EQ(english.size(), german.size());
    EXPECT_EQ(english.at("countdown_go"), "GO!");
    EXPECT_EQ(english.at("loaded_time"), "Loaded Time: {0} s");
    EXPECT_TRUE(english.contains("no_internet_connection_message"));
}

class LocalKitTextsTest : public ::testing::Test {
protected:
    // Builds a kit on the given folder, replacing the one before. emplace destroys the old kit, so
    // a reference from an earlier call must not be used afterwards.
    LocalOrvelKit& Kit(const std::filesystem::path& texts) {
        kit.emplace(LocalKitSettings{.localizationFolder = texts});
        return *kit;
    }
    // Optional so that a test can write its files and set the language before the kit exists.
    std::optional<LocalOrvelKit> kit;
    kittest::TempFolder folder;
};

TEST_F(LocalKitTextsTest, LookupsFollowTheLanguageAndFallBackToEnglish) {
    folder.Write("en.lang", R"({"title": "Settings", "only_en": "English only",
                               "score": "{0} of {1}", "bad": "{0} {7} {oops"})");
    folder.Write("de.lang", R"({"title": "Einstellungen", "score": "{0} von {1}"})");
    // Fixes the starting language, which would otherwise depend on the machine running the test.
    ScopedLanguage language("en_US.UTF-8");
    LocalOrvelKit& k = Kit(folder.path());
    EXPECT_EQ(k.currentLanguage(), OrvelLanguage::English);
    EXPECT_EQ(k.getLocalizedString("title"), "Settings");

    k.changeLanguage(OrvelLanguage::German);
    EXPECT_EQ(k.currentLanguage(), OrvelLanguage::German);
    EXPECT_EQ(k.getLocalizedString("title"), "Einstellungen");
    // A key found only in English still counts as present.
    EXPECT_TRUE(k.hasLocalizedMessage("only_en"));
    EXPECT_EQ(k.getLocalizedString("only_en"), "English only");

    // Empty values leave the format for the label to fill; given ones are filled in.
    EXPECT_EQ(k.getLocalizedString("score"), "{0} von {1}");
    // Empty arguments count as not given: 3 and 5 fill {0} and {1}, the other three are ignored.
    EXPECT_EQ(k.getLocalizedString("score", "3", "5", "", "", ""), "3 von 5");
    // Only {0} has a value. {7} and the unclosed brace stay in the text, and the lookup does not
    // fail.
    EXPECT_EQ(k.getLocalizedString("bad", "x", "", "", "", ""), "x {7} {oops");

    // A language without a file answers in English.
    k.changeLanguage(OrvelLanguage::Japanese);
    EXPECT_EQ(k.getLocalizedString("title"), "Settings");
}

TEST_F(LocalKitTextsTest, AMissingKeyIsEmptyAndWarnedAboutOnce) {
    folder.Write("en.lang", R"({"title": "Settings"})");
    LocalOrvelKit& k = Kit(folder.path());
    engine::LogCapture log;
    EXPECT_FALSE(k.hasLocalizedMessage("nope"));
    EXPECT_EQ(k.getLocalizedString("nope"), "");
    EXPECT_EQ(k.getLocalizedString("nope", "1", "2", "3", "4", "5"), "");
    // One question and two lookups for the same key, but a single warning: the kit remembers which
    // keys it has warned about.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'nope'"));
}

TEST_F(LocalKitTextsTest, BadTextFilesAreWarnedAboutAndKeepWhatCanBeUsed) {
    // Entries that are not strings are dropped one by one, and the rest of the file stays usable.
    folder.Write("en.lang", R"({"title": "Settings", "count": 3, "list": ["a"]})");
    // Cut off inside a string, so the file as a whole is not valid JSON and German lookups fall
    // back to English.
    folder.Write("de.lang", R"({"title": "Einst)");
    engine::LogCapture log;
    LocalOrvelKit& k = Kit(folder.path());
    EXPECT_EQ(k.getLocalizedString("title"), "Settings");
    EXPECT_FALSE(k.hasLocalizedMessage("count"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the text of 'count' is not a string"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the text of 'list' is not a string"));

    k.changeLanguage(OrvelLanguage::German);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "de.lang: not valid JSON"));
    EXPECT_EQ(k.getLocalizedString("title"), "Settings");

    TextTable table;
    // Valid JSON is not enough: the top level has to be an object, so an array gives an error
    // text.
    EXPECT_NE(ParseTextTable("[1, 2]", table), "");
}

TEST_F(LocalKitTextsTest, TheConfigOverrideWinsOverTheDeviceAndUnknownOverridesNothing) {
    ScopedLanguage device("de_DE.UTF-8");
    {
        LocalOrvelKit& k = Kit(kContentTexts);
        OrvelConfig config = OrvelApp::MakeConfig();  // overrides nothing
        k.init(config);
        EXPECT_EQ(k.currentLanguage(), OrvelLanguage::German);
    }
    // A new kit is needed because a second init() on the same one is ignored.
    LocalOrvelKit& k = Kit(kContentTexts);
    OrvelConfig config = OrvelApp::MakeConfig();
    config.overrideSystemLanguage = OrvelLanguage::English;
    k.init(config);
    EXPECT_EQ(k.currentLanguage(), OrvelLanguage::English);
    EXPECT_EQ(k.getLocalizedString("countdown_go"), "GO!");
}

TEST_F(LocalKitTextsTest, ADeveloperLanguageStandsInForTheDevicesAndAMissingFileFallsBack) {
    ScopedLanguage device("de_DE.UTF-8");
    // Clears the override however the test ends, so that later tests see the device language
    // again.
    struct ClearOverride {
        ~ClearOverride() { engine::DeviceServices::Get().SetLanguageOverride({}); }
    } clear;
    // The override beats LANGUAGE, which says German here. It takes codes with a region too, as
    // en-GB shows below.
    engine::DeviceServices::Get().SetLanguageOverride("ru");
    EXPECT_EQ(Kit(kContentTexts).currentLanguage(), OrvelLanguage::Russian);
    engine::DeviceServices::Get().SetLanguageOverride("en-GB");
    EXPECT_EQ(Kit(kContentTexts).getLocalizedString("countdown_go"), "GO!");

    // Japanese has no text file: English answers, with one notice however often it is asked.
    engine::DeviceServices::Get().SetLanguageOverride("ja-JP");
    engine::LogCapture log;
    LocalOrvelKit& k = Kit(kContentTexts);
    EXPECT_EQ(k.currentLanguage(), OrvelLanguage::Japanese);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(k.getLocalizedString("countdown_go"), "GO!");
    }
    // Choosing the language already in use must not bring a second notice.
    k.changeLanguage(OrvelLanguage::Japanese);
    int notices = 0;
    for (const engine::LogEntry& entry : log.Entries()) {
        notices += entry.message.find("no texts for Japanese") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "English is shown"));
}

TEST_F(LocalKitTextsTest, TheStartingLanguageIsTheDevicesOrEnglish) {
    // Hungarian is recognised and stays the current language although the text comes out in
    // English. A locale that matches no language, such as xx_YY or C, makes English itself the
    // current one.
    const struct {
        const char* locale;
        OrvelLanguage language;
        const char* go;
    } cases[] = {
        {"de_DE.UTF-8", OrvelLanguage::German, "LOS!"},
        {"hu_HU", OrvelLanguage::Hungarian, "GO!"},
        {"xx_YY", OrvelLanguage::English, "GO!"},
        {"C", OrvelLanguage::English, "GO!"},
    };
    for (const auto& c : cases) {
        // Lives for one row, so each row starts from the original variable.
        ScopedLanguage language(c.locale);
        LocalOrvelKit& k = Kit(kContentTexts);
        EXPECT_EQ(k.currentLanguage(), c.language) << c.locale;
        EXPECT_EQ(k.getLocalizedString("countdown_go"), c.go) << c.locale;
    }
}

}  // namespace
