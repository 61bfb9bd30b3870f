/*
 * Converts between the prefs text and the key-text map, leaving syntax, escaping and UTF-8 checks
 * to the JSON library. Parsing reports problems in its result, while formatting throws on invalid
 * UTF-8, so texts must pass IsStorableText first.
 */
#include "engine/storage/PrefsFile.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace engine {

PrefsParseResult ParsePrefsText(std::string_view text) {
    PrefsParseResult result;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // also number overflow
        result.error = fmt::format("not valid JSON ({})", error.what());
        return result;
    }
    if (!document.is_object()) {
        result.error =
            fmt::format("the top level is a JSON {}, not an object", document.type_name());
        return result;
    }
    for (auto& [key, value] : document.items()) {
        // Only strings are kept: {"a":"1","b":2} yields the entry a and the bad entry "b"
        // (number).
        if (value.is_string()) {
            result.entries.emplace(key, value.get_ref<const std::string&>());
        } else {
            result.badEntries.push_back(
                fmt::format("{} ({})", QuoteForLog(key), value.type_name()));
        }
    }
    return result;
}

std::string FormatPrefsText(const StoredTexts& entries) {
    // Starting from an explicit object makes an empty map print as {} instead of null, which
    // ParsePrefsText would reject.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, text] : entries) {
        document[key] = text;
    }
    return document.dump(2) + "\n";
}

// Tries the serialiser itself, so the answer matches what FormatPrefsText can write.
bool IsStorableText(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

std::string QuoteForLog(std::string_view text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
