#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

namespace splice {

// Fills {0}-style placeholders: {i} becomes values[i]; "{{" and "}}" give single braces. A
// placeholder that names no value, that is not a plain index or that is never closed stays
// as written, so a text with a bad format still shows and never throws.
std::string FormatLocalized(std::string_view format, std::span<const std::string_view> values);

// Checks a text's braces: every "{" must open a plain index placeholder "{N}" (or be "{{"),
// and every "}" must close one (or be "}}"). Returns what is wrong, quoting the first bad
// placeholder ("{x}", "{0", a lone "}"); empty when the text is well formed. The indices the
// placeholders name are added to `indices`.
std::string CheckPlaceholders(std::string_view text, std::set<long>& indices);

// The text is well formed and names no index that `reference` (the English text) lacks.
// `problem` says what is wrong when it is not.
bool PlaceholdersMatch(std::string_view text, std::string_view reference, std::string& problem);

}  // namespace splice
