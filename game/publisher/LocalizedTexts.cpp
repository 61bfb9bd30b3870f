/*
 * Loads one table of texts per language on first use and keeps it in a map for the life of the
 * object. Switching language and looking up a key both go through the same loader, so each file is
 * read at most once. Lookups try the current language, then English.
 */
#include "game/publisher/LocalizedTexts.hpp"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace splice {

std::string ParseTextTable(std::string_view json, TextTable& table) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {  // also number overflow
        return fmt::format("not valid JSON: {0}", error.what());
    }
    if (!document.is_object()) {
        return "expected a JSON object of text key -> text";
    }
    std::string problems;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it->is_string()) {
            // Writes straight into the caller's table, so a bad entry elsewhere doesn't lose the
            // good ones, and a key already there is overwritten.
            table[it.key()] = it->get<std::string>();
            continue;
        }
        problems += problems.empty() ? "" : "; ";
        problems += fmt::format("the text of '{0}' is not a string", it.key());
    }
    return problems;
}

LocalizedTexts::LocalizedTexts(std::filesystem::path folder) : folder_(std::move(folder)) {}

void LocalizedTexts::SetLanguage(OrvelLanguage language) {
    language_ = language;
    // Called for its side effect: the file is read at the switch, not at the first lookup.
    TableOf(language);
}

std::filesystem::path LocalizedTexts::FileOf(OrvelLanguage language) const {
    const std::string_view code = LanguageCode(language);
    if (folder_.empty() || code.empty()) {
        return {};
    }
    return folder_ / (std::string(code) + std::string(kExtension));
}

const std::string* LocalizedTexts::Find(std::string_view key) {
    for (OrvelLanguage language : {language_, OrvelLanguage::English}) {
        const TextTable& table = TableOf(language);
        // The pointer returned from here stays valid when another language loads, because std::map
        // doesn't move its existing entries.
        if (auto it = table.find(key); it != table.end()) {
            return &it->second;
        }
    }
    return nullptr;
}

const TextTable& LocalizedTexts::TableOf(OrvelLanguage language) {
    // Hungarian and Hugarian are one value, so they share one entry.
    auto [it, inserted] = tables_.try_emplace(language);
    // The entry exists before the file is read, so a missing or unreadable file leaves an empty
    // table that counts as loaded and isn't tried again.
    if (!inserted) {
        return it->second;
    }
    const std::filesystem::path file = FileOf(language);
    std::error_code error;
    // With the error_code overload a failed file query doesn't throw; it counts as no file.
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        if (!folder_.empty()) {
            engine::Log::Info("Localization: no texts for {0} ({1})", ToString(language),
                              file.empty() ? std::string("no file name") : file.string());
        }
        return it->second;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        engine::Log::Warning("Localization: {0} cannot be read", file.string());
        return it->second;
    }
    std::stringstream text;
    text << stream.rdbuf();
    const std::string problem = ParseTextTable(text.str(), it->second);
    if (!problem.empty()) {
        engine::Log::Warning("Localization: {0}: {1}", file.string(), problem);
    }
    return it->second;
}

}  // namespace splice
