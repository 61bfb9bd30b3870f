/*
 * Expands numbered placeholders for display and checks them in translated texts. Expansion is
 * lenient: whatever it cannot resolve is copied through. Checking is strict and stops at the first
 * fault. Both rely on the same index parser and treat doubled braces as literals, so a change to
 * the syntax has to be made in both loops.
 */
#include "game/publisher/LocalizedFormat.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace splice {

namespace {

// The index of a placeholder body such as "0" or "12"; -1 when it is not one.
long PlaceholderIndex(std::string_view body) {
    // At most four digits are taken, so the index never exceeds 9999 and cannot overflow. Leading
    // zeros pass: "01" is index 1.
    if (body.empty() || body.size() > 4) {
        return -1;
    }
    long index = 0;
    for (char c : body) {
        if (c < '0' || c > '9') {
            return -1;
        }
        index = index * 10 + (c - '0');
    }
    return index;
}

}  // namespace

std::string FormatLocalized(std::string_view format, std::span<const std::string_view> values) {
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and is not
        // filled in.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            i += 2;
            continue;
        }
        if (c == '{') {
            const size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                const long index = PlaceholderIndex(format.substr(i + 1, close - i - 1));
                if (index >= 0 && static_cast<size_t>(index) < values.size()) {
                    // The value is appended to the output and never rescanned, so braces inside a
                    // value stay literal.
                    out += values[static_cast<size_t>(index)];
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unusable "{" is copied alone and scanning resumes right after it, so a later
        // placeholder still works: with the value "x", "{a{0}" gives "{ax".
        out += c;
        ++i;
    }
    return out;
}

std::string CheckPlaceholders(std::string_view text, std::set<long>& indices) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool doubled = i + 1 < text.size() && text[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            i += 2;
            continue;
        }
        if (c == '}') {
            return fmt::format("a '}}' at byte {0} closes no placeholder", i);
        }
        if (c == '{') {
            // Stopping at either brace reports "{0 {1}" as unclosed at its first "{", instead of
            // taking "0 {1" as the body.
            const size_t close = text.find_first_of("{}", i + 1);
            if (close == std::string_view::npos || text[close] != '}') {
                const size_t shown = std::min<size_t>(text.size() - i, 8);
                return fmt::format("the placeholder '{0}' is never closed", text.substr(i, shown));
            }
            const std::string_view placeholder = text.substr(i, close - i + 1);
            const long index = PlaceholderIndex(text.substr(i + 1, close - i - 1));
            if (index < 0) {
                return fmt::format("the placeholder '{0}' is not an index such as {{0}}",
                                   placeholder);
            }
            indices.insert(index);
            i = close + 1;
            continue;
        }
        ++i;
    }
    return {};
}

// Compares the sets of indices, so order and repetition don't matter, and a text may leave out an
// index the reference has. On success the problem string is left empty.
bool PlaceholdersMatch(std::string_view text, std::string_view reference, std::string& problem) {
    std::set<long> used;
    problem = CheckPlaceholders(text, used);
    if (!problem.empty()) {
        return false;
    }
    std::set<long> known;
    if (!CheckPlaceholders(reference, known).empty()) {
        return true;  // the reference itself is at fault; it is reported on its own
    }
    for (long index : used) {
        if (!known.contains(index)) {
            problem = fmt::format("the placeholder '{{{0}}}' is not in the English text", index);
            return false;
        }
    }
    return true;
}

}  // namespace splice
