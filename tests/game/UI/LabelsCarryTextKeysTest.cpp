// Every label of the shipped content that shows words follows the player's language: a Text
// with letters in its authored text carries a LocalizationText whose key English has, or
// copies another label through a TextShadow. Labels written only by code (numbers, names) are
// authored without letters. Every label draws with a font the content ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path kContent = std::filesystem::path(SPLICE_SOURCE_DIR) / "content";

// Symbols that read the same in every language.
const std::set<std::string> kSymbols = {"X"};

// Bad JSON gives a discarded value instead of an exception, and a file that cannot be opened ends
// the same way, as empty text. Callers must check the result before using it.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
}

bool HasLetter(const std::string& text) {
    // Unsigned, because isalpha is undefined for negative values and a signed char could never
    // reach 0x80.
    for (unsigned char c : text) {
        // Any multi-byte character counts: the shipped symbols are all ASCII.
        if (std::isalpha(c) || c >= 0x80) {
            return true;
        }
    }
    return false;
}

// Strips the markup the labels understand, so "<br>" alone is not a word.
std::string WithoutMarkup(std::string text) {
    // The search starts over after each removal, so a tag formed by joining the remains is removed
    // as well.
    for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>")) {
        text.erase(at, 4);
    }
    return text;
}

// Filled across all files before anything is checked, so one run reports every offending label.
struct Findings {
    std::vector<std::string> unkeyed;
    std::vector<std::string> unknownKeys;
    std::vector<std::string> foreignFonts;
};

// Returns the first match, or null. The pointer leads into `components` and is valid only as long
// as that document lives.
const nlohmann::json* ComponentOfType(const nlohmann::json& components, const char* type) {
    for (const nlohmann::json& component : components) {
        if (component.is_object() && component.value("type", "") == type) {
            return &component;
        }
    }
    return nullptr;
}

// Goes through the document depth first and appends what it finds to `out`. The path grows only at
// nodes with both a name and a components array, so a report reads like "file.json:/Root/Title".
void Walk(const nlohmann::json& node, const std::string& path, const nlohmann::json& english,
          const std::set<std::string>& fonts, Findings& out) {
    if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            Walk(item, path, english, fonts, out);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    std::string here = path;
    const auto components = node.find("components");
    if (components != node.end() && components->is_array() && node.contains("name")) {
        here += "/" + node.value("name", "");
        for (const nlohmann::json& component : *components) {
            if (!component.is_object() || component.value("type", "") != "Text") {
                continue;
            }
            const nlohmann::json fields = component.value("fields", nlohmann::json::object());
            const std::string text = fields.value("text", "");
            const std::string font = fields.value("fontName", "");
            if (!font.empty() && !fonts.contains(font)) {
                out.foreignFonts.push_back(here + " (" + font + ")");
            }
            const nlohmann::json* localized = ComponentOfType(*components, "LocalizationText");
            if (localized) {
                const std::string key =
                    localized->value("fields", nlohmann::json::object()).value("key", "");
                if (!key.empty() && !english.contains(key)) {
                    out.unknownKeys.push_back(here + " (" + key + ")");
                }
                // With a LocalizationText present the authored words are only a placeholder, so
                // they are not checked.
                continue;
            }
            const std::string words = WithoutMarkup(text);
            // "12<br>34" has no letters and "X" is a listed symbol, so both pass; "Level 5" is
            // reported unless a TextShadow sits beside it.
            if (HasLetter(words) && !kSymbols.contains(words) &&
                !ComponentOfType(*components, "TextShadow")) {
                out.unkeyed.push_back(here + " '" + text + "'");
            }
        }
    }
    // Children are found under whatever key holds them; plain values return at once.
    for (const auto& [name, value] : node.items()) {
        if (name != "components") {
            Walk(value, here, english, fonts, out);
        }
    }
}

// Starts each item on its own line, so the list can follow directly after a heading.
std::string Lines(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        out += "\n  " + item;
    }
    return out;
}

TEST(LabelsCarryTextKeysTest, EveryLabelWithWordsHasAKeyEnglishKnowsAndAShippedFont) {
    const nlohmann::json english = ReadJson(kContent / "localization" / "en.lang");
    ASSERT_TRUE(english.is_object());
    std::set<std::string> fonts;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "fonts")) {
        if (entry.path().extension() == ".ttf") {
            // The name without its extension, the form in which labels give their font:
            // "Comfortaa-Bold".
            fonts.insert(entry.path().stem().string());
        }
    }
    ASSERT_TRUE(fonts.contains("Comfortaa-Bold"));

    Findings found;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting keeps the reports in the same order between runs.
    std::sort(files.begin(), files.end());
    size_t filesWithLabels = 0;
    for (const std::filesystem::path& file : files) {
        const nlohmann::json document = ReadJson(file);
        // Walk ignores whatever is neither array nor object, so an unreadable file would otherwise
        // pass unnoticed.
        ASSERT_FALSE(document.is_discarded()) << file;
        const std::string name = std::filesystem::relative(file, kContent).string();
        // The quotes are part of the search, so "TextShadow" and "LocalizationText" do not count.
        // A file adds one at most, however many labels it has.
        filesWithLabels += document.dump().find("\"Text\"") != std::string::npos ? 1 : 0;
        Walk(document, name + ":", english, fonts, found);
    }
    // Guards against an empty pass: with no labels found, the three lists below would be empty
    // too.
    EXPECT_GT(filesWithLabels, 5u) << "the walk found almost no labels";
    EXPECT_TRUE(found.unkeyed.empty())
        << "labels with words but no text key:" << Lines(found.unkeyed);
    EXPECT_TRUE(found.unknownKeys.empty()) << "keys English lacks:" << Lines(found.unknownKeys);
    EXPECT_TRUE(found.foreignFonts.empty())
        << "fonts the content lacks:" << Lines(found.foreignFonts);
}

}  // namespace
