#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "game/publisher/OrvelLanguage.hpp"

namespace splice {

using TextTable = std::map<std::string, std::string, std::less<>>;

// Reads a text file's content: one JSON object of key -> text. Entries whose text is not a
// string are left out. Returns what is wrong (naming the keys), empty when all is well; the
// usable entries are in `table` either way.
std::string ParseTextTable(std::string_view json, TextTable& table);

// The texts of the languages, one file per language: FOLDER/<code>.lang ("en.lang",
// "de.lang"). A language's file is read the first time the language is used. A key missing
// in the current language is looked up in English, and so is a translation whose placeholders
// are malformed or name a value the English text lacks (it is dropped when its file is read,
// with one warning naming the file and the keys).
class LocalizedTexts {
public:
    static constexpr std::string_view kExtension = ".lang";

    explicit LocalizedTexts(std::filesystem::path folder);

    void SetLanguage(OrvelLanguage language);
    OrvelLanguage language() const { return language_; }

    // The text of `key` in the current language (or English), or null.
    const std::string* Find(std::string_view key);

    std::filesystem::path FileOf(OrvelLanguage language) const;

private:
    const TextTable& TableOf(OrvelLanguage language);
    static void DropMalformed(const std::filesystem::path& file, TextTable& table,
                              const TextTable& english);

    std::filesystem::path folder_;
    OrvelLanguage language_ = OrvelLanguage::English;
    std::map<OrvelLanguage, TextTable> tables_;
};

}  // namespace splice
