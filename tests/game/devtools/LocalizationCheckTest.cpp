/*
 * Tests the checks on translated texts at two stages. For the content check, language files are
 * written to a temporary folder or a template document is loaded, and the resulting report is
 * searched by file, path and message. The English table is the reference: it is filled while the
 * language files are checked, and text keys named by components are then looked up in such a
 * table. The last test runs the kit itself, where a faulty translation gives way to the English
 * text with a warning instead of an error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/Log.hpp"
#include "game/GameTypes.hpp"
#include "game/devtools/Localization/LocalizationCheck.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "tests/game/publisher/KitTestSupport.hpp"

using namespace splice;

namespace {

// The errors of a report as "file-name|path|message" lines, for readable failures.
std::string Describe(const engine::ContentReport& report) {
    std::string out;
    for (const engine::ContentError& error : report.errors()) {
        // Only the file name is printed, since the folder part is a temporary path that says
        // nothing about the failure.
        out += std::filesystem::path(error.file).filename().string() + "|" + error.path + "|" +
               error.message + "\n";
    }
    return out;
}

// File name and path must match exactly, but the message need only contain the words, so the
// expectations below can quote a fragment.
bool Has(const engine::ContentReport& report, std::string_view file, std::string_view path,
         std::string_view words) {
    for (const engine::ContentError& error : report.errors()) {
        if (std::filesystem::path(error.file).filename() == file && error.path == path &&
            error.message.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The reference table: four keys, with {0} and {1} as the only placeholders a translation of
// "score" may use.
constexpr const char* kEnglish = R"({"title": "Settings", "score": "{0} of {1}",
                                     "place": "Place {0}", "go": "GO!"})";

TEST(LocalizationCheckTest, EachFaultOfTheLanguageFilesNamesTheFileAndTheKey) {
    kittest::TempFolder folder;
    folder.Write("en.lang", kEnglish);
    // Four faults in one file: "go" is absent, {2} is unknown to the English text, a brace stays
    // open and "extra" has no English counterpart. That {1} no longer appears in "score" adds no
    // fault of its own.
    folder.Write("de.lang", R"({"title": "Einstellungen", "score": "{0} von {2}",
                                "place": "Platz {0", "extra": "nur hier"})");
    folder.Write("fr.lang", R"({"title": "Paramètres", "score": "{x} sur {1}",
                                "place": "Place }{0}", "go": "GO !"})");
    // The string is never closed, so the file cannot be parsed. That gives a single error with an
    // empty path, not one for each missing key.
    folder.Write("ru.lang", R"({"title": "Настройки)");
    // Refused for its name alone: the empty object does not add four missing keys to the report.
    folder.Write("xx.lang", R"({})");
    engine::ContentReport report;
    TextTable english;
    CheckLanguageFiles(folder.path(), report, english);
    EXPECT_EQ(english.size(), 4u);
    const struct {
        const char* file;
        const char* path;
        const char* words;
    } expected[] = {
        {"de.lang", "/go", "missing"},
        {"de.lang", "/score", "'{2}' is not in the English text"},
        {"de.lang", "/place", "'{0' is never closed"},
        {"de.lang", "/extra", "not in en.lang"},
        {"fr.lang", "/score", "'{x}' is not an index"},
        {"fr.lang", "/place", "closes no placeholder"},
        {"ru.lang", "", "not valid JSON"},
        {"xx.lang", "", "'xx' is not the code of a language"},
    };
    for (const auto& e : expected) {
        EXPECT_TRUE(Has(report, e.file, e.path, e.words))
            << e.file << " " << e.path << " " << e.words << "\n"
            << Describe(report);
    }
    // The loop above proves that the expected errors are there; the count proves that there are no
    // others.
    EXPECT_EQ(report.errors().size(), std::size(expected)) << Describe(report);
}

TEST(LocalizationCheckTest, TheShippedTextsPassAndAMissingEnglishFileFails) {
    engine::ContentReport shipped;
    TextTable english;
    // The path starts from the source folder set at build time, so the test does not depend on the
    // directory it is run from.
    CheckLanguageFiles(std::filesystem::path(SPLICE_SOURCE_DIR) / "content" / "localization",
                       shipped, english);
    EXPECT_TRUE(shipped.ok()) << Describe(shipped);
    EXPECT_FALSE(english.empty());

    kittest::TempFolder empty;
    engine::ContentReport report;
    CheckLanguageFiles(empty.path(), report, english);
    // The fault belongs to a file that does not exist, so the report names the expected file and
    // leaves the path empty.
    EXPECT_TRUE(Has(report, "en.lang", "", "English texts are missing")) << Describe(report);
}

TEST(LocalizationCheckTest, ATextKeyTheContentNamesMustHaveAnEnglishText) {
    // The types are registered before the document that names them, such as LocalizationText, is
    // loaded.
    RegisterGameTypes();
    engine::AssetDatabase database;
    engine::ContentReport loading;
    // Three cases under one root: a key that exists, the misspelt "titel" and an empty key. The
    // empty one counts as no key at all and must not be reported.
    database.LoadDocument(nlohmann::json::parse(R"({"templates": [{"name": "Screen", "root": {
        "name": "Screen", "children": [
          {"name": "Title", "components": [{"type": "Text"},
             {"type": "LocalizationText", "fields": {"key": "title"}}]},
          {"name": "Typo", "components": [{"type": "Text"},
             {"type": "LocalizationText", "fields": {"key": "titel"}}]},
          {"name": "Free", "components": [{"type": "Text"},
             {"type": "LocalizationText", "fields": {"key": ""}}]}]}}]})"),
                          "screens.json", loading);
    ASSERT_TRUE(loading.ok()) << Describe(loading);
    TextTable english;
    // The parser returns the error as text, so an empty string means success.
    ASSERT_EQ(ParseTextTable(kEnglish, english), "");
    engine::ContentReport report;
    LocalizationKeyCheck keys(english, report);
    // Validate passes each root with its file and path to the callback. The lambda holds the check
    // by reference, so the check has to outlive this call.
    database.Validate(report, [&keys](engine::GameObject& root, const std::string& file,
                                      const std::string& path) { keys.Inspect(root, file, path); });
    ASSERT_EQ(report.errors().size(), 1u) << Describe(report);
    // The path leads to the template's root in the JSON, while the message carries the object path
    // Screen/Typo that finds the component below it.
    EXPECT_TRUE(Has(report, "screens.json", "/templates/0/root",
                    "Screen/Typo: LocalizationText.key: the text key 'titel' is not in en.lang"))
        << Describe(report);
}

TEST(LocalizationCheckTest, AtRunTimeAMissingOrMalformedTranslationShowsTheEnglishText) {
    kittest::TempFolder folder;
    folder.Write("en.lang", kEnglish);
    folder.Write("de.lang", R"({"title": "Einstellungen", "score": "{0} von {2}",
                                "place": "Platz {0"})");
    std::optional<LocalOrvelKit> kit;
    kit.emplace(LocalKitSettings{.localizationFolder = folder.path()});
    // The capture starts after the kit is built, so the single warning counted below arises from
    // the change of language or the lookups.
    engine::LogCapture log;
    kit->changeLanguage(OrvelLanguage::German);
    EXPECT_EQ(kit->getLocalizedString("title"), "Einstellungen");
    // The German text asks for {2}, which the English one lacks, so the whole English text is
    // used: "{0} of {1}" with 3 and 5 gives "3 of 5", not a half-filled German sentence.
    EXPECT_EQ(kit->getLocalizedString("score", "3", "5", "", "", ""), "3 of 5");
    EXPECT_EQ(kit->getLocalizedString("place", "2", "", "", "", ""), "Place 2");
    EXPECT_EQ(kit->getLocalizedString("go"), "GO!");  // missing in German
    // One warning covers the file and names both malformed keys, rather than one warning per key
    // or per lookup.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "de.lang"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'score'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'place'"));
}

}  // namespace
