#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Key -> stored text, sorted by key so that the file's order is stable and diffs well.
using StoredTexts = std::map<std::string, std::string, std::less<>>;

struct PrefsParseResult {
    StoredTexts entries;  // every entry whose value is a text
    // What makes the whole file unreadable (not JSON, not an object); empty otherwise.
    std::string error;
    // Entries that were dropped because their value is not a text, as `"key" (type)`.
    std::vector<std::string> badEntries;

    bool Clean() const { return error.empty() && badEntries.empty(); }
};

// Reads the prefs file format: one JSON object mapping each key to a JSON string.
PrefsParseResult ParsePrefsText(std::string_view text);

// Writes the prefs file format: a JSON object, one key per line, keys sorted. The texts come back
// byte for byte from ParsePrefsText. Every key and text must be valid UTF-8.
std::string FormatPrefsText(const StoredTexts& entries);

// True when `text` can be stored (JSON strings hold only valid UTF-8).
bool IsStorableText(std::string_view text);

// `text` as a quoted JSON string for messages; invalid UTF-8 shows as U+FFFD.
std::string QuoteForLog(std::string_view text);

}  // namespace engine
