/*
 * Translates language values to and from two kinds of text, enumeration names and device codes, by
 * linear search through two constant tables. Order matters in both tables, because a lookup by
 * value returns the first match. Code lookup normalises the text, tries it whole, then falls back
 * to the part before the first dash, with Chinese scripts and regions handled separately. The
 * names and codes returned are views of string literals, so they stay valid for the whole run.
 */
#include "game/publisher/OrvelLanguage.hpp"

#include <cctype>
#include <string>

namespace splice {

namespace {

using L = OrvelLanguage;

// Hugarian must stay ahead of Hungarian: both hold 18, and ToString returns the first entry that
// matches. The size is also part of the accessor's type in the header, so a new name changes both.
constexpr std::array<OrvelLanguageName, 45> kNames{{
    {"Afrikaans", L::Afrikaans},
    {"Arabic", L::Arabic},
    {"Basque", L::Basque},
    {"Belarusian", L::Belarusian},
    {"Bulgarian", L::Bulgarian},
    {"Catalan", L::Catalan},
    {"Chinese", L::Chinese},
    {"Czech", L::Czech},
    {"Danish", L::Danish},
    {"Dutch", L::Dutch},
    {"English", L::English},
    {"Estonian", L::Estonian},
    {"Faroese", L::Faroese},
    {"Finnish", L::Finnish},
    {"French", L::French},
    {"German", L::German},
    {"Greek", L::Greek},
    {"Hebrew", L::Hebrew},
    {"Hugarian", L::Hugarian},
    {"Icelandic", L::Icelandic},
    {"Indonesian", L::Indonesian},
    {"Italian", L::Italian},
    {"Japanese", L::Japanese},
    {"Korean", L::Korean},
    {"Latvian", L::Latvian},
    {"Lithuanian", L::Lithuanian},
    {"Norwegian", L::Norwegian},
    {"Polish", L::Polish},
    {"Portuguese", L::Portuguese},
    {"Romanian", L::Romanian},
    {"Russian", L::Russian},
    {"SerboCroatian", L::SerboCroatian},
    {"Slovak", L::Slovak},
    {"Slovenian", L::Slovenian},
    {"Spanish", L::Spanish},
    {"Swedish", L::Swedish},
    {"Thai", L::Thai},
    {"Turkish", L::Turkish},
    {"Ukrainian", L::Ukrainian},
    {"Vietnamese", L::Vietnamese},
    {"ChineseSimplified", L::ChineseSimplified},
    {"ChineseTraditional", L::ChineseTraditional},
    {"Unknown", L::Unknown},
    {"Hungarian", L::Hungarian},
    {"Hindi", L::Hindi},
}};

struct CodeEntry {
    std::string_view code;
    OrvelLanguage language;
};

// ISO 639-1 codes (and the older or three-letter ones devices still report). The first entry
// of a language names its text file.
constexpr CodeEntry kCodes[] = {
    {"af", L::Afrikaans},
    {"ar", L::Arabic},
    {"eu", L::Basque},
    {"be", L::Belarusian},
    {"bg", L::Bulgarian},
    {"ca", L::Catalan},
    {"zh", L::Chinese},
    {"cs", L::Czech},
    {"da", L::Danish},
    {"nl", L::Dutch},
    {"en", L::English},
    {"et", L::Estonian},
    {"fo", L::Faroese},
    {"fi", L::Finnish},
    {"fr", L::French},
    {"de", L::German},
    {"el", L::Greek},
    {"he", L::Hebrew},
    {"iw", L::Hebrew},
    {"hu", L::Hungarian},
    {"is", L::Icelandic},
    {"id", L::Indonesian},
    {"in", L::Indonesian},
    {"it", L::Italian},
    {"ja", L::Japanese},
    {"ko", L::Korean},
    {"lv", L::Latvian},
    {"lt", L::Lithuanian},
    {"no", L::Norwegian},
    {"nb", L::Norwegian},
    {"nn", L::Norwegian},
    {"pl", L::Polish},
    {"pt", L::Portuguese},
    {"ro", L::Romanian},
    {"ru", L::Russian},
    {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian},
    {"hr", L::SerboCroatian},
    {"bs", L::SerboCroatian},
    {"sk", L::Slovak},
    {"sl", L::Slovenian},
    {"es", L::Spanish},
    {"sv", L::Swedish},
    {"th", L::Thai},
    {"tr", L::Turkish},
    {"uk", L::Ukrainian},
    {"vi", L::Vietnamese},
    {"zh-hans", L::ChineseSimplified},
    {"zh-hant", L::ChineseTraditional},
    {"hi", L::Hindi},
};

}  // namespace

const std::array<OrvelLanguageName, 45>& OrvelLanguageNames() {
    return kNames;
}

std::string_view ToString(OrvelLanguage language) {
    for (const OrvelLanguageName& entry : kNames) {
        if (entry.value == language) {
            return entry.name;
        }
    }
    // Reached only by a value with no enumerator, such as 99 cast to the type, since the table
    // covers each enumerator.
    return "Unknown";
}

// Compares letter for letter, so "german" finds nothing. The result is optional because "Unknown"
// is itself a listed name: it gives that value, while unlisted text gives nullopt.
std::optional<OrvelLanguage> OrvelLanguageFromName(std::string_view name) {
    for (const OrvelLanguageName& entry : kNames) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

namespace {

// Expects lower case and dashes, as the table is written. L::Unknown can stand for "no entry"
// because no code in the table maps to it.
OrvelLanguage ExactCode(std::string_view code) {
    for (const CodeEntry& entry : kCodes) {
        if (entry.code == code) {
            return entry.language;
        }
    }
    return L::Unknown;
}

}  // namespace

OrvelLanguage OrvelLanguageFromCode(std::string_view code) {
    std::string lower;
    for (char c : code) {
        // The cast to unsigned char is needed: std::tolower is undefined for negative values other
        // than EOF, and a non-ASCII char can be negative.
        lower += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (const OrvelLanguage exact = ExactCode(lower); exact != L::Unknown) {
        return exact;
    }
    // A language with a region or script: "pt-br", "de-at", "zh-hans-cn", "zh-tw".
    const size_t dash = lower.find('-');
    // Text without a dash, empty text included, has nothing to cut off, and "-de" has no language
    // before the dash.
    if (dash == std::string::npos || dash == 0) {
        return L::Unknown;
    }
    const std::string_view language = std::string_view(lower).substr(0, dash);
    if (language == "zh") {
        const std::string_view rest = std::string_view(lower).substr(dash + 1);
        // The script is tested by prefix and decides before the region: "zh_Hans_HK" becomes
        // "zh-hans-hk", the rest is "hans-hk", and the result is ChineseSimplified.
        if (rest.starts_with("hans") || rest == "cn" || rest == "sg") {
            return L::ChineseSimplified;
        }
        if (rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo") {
            return L::ChineseTraditional;
        }
    }
    // Other Chinese tails end here as well: "zh-xx" gives plain Chinese, just as "pt-br" gives
    // Portuguese.
    return ExactCode(language);
}

std::string_view LanguageCode(OrvelLanguage language) {
    if (language == L::Unknown) {
        return {};
    }
    // Hebrew gives "he" because that entry stands before "iw"; swapping the two would change the
    // name of its text file.
    for (const CodeEntry& entry : kCodes) {
        if (entry.language == language) {
            return entry.code;
        }
    }
    return {};
}

}  // namespace splice
