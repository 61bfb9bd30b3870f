/*
 * Turns a page address's query into command-line arguments and hands them to ParseCommandLine.
 * Each '&' piece is split at its first '=', decoded, checked for repeats and matched against the
 * accepted names. The first piece that fails ends the parse with a message in result.error, so
 * ParseCommandLine sees the arguments only when every piece has passed.
 */
#include "app/UrlQuery.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>

namespace splice::app {
namespace {

constexpr std::array<std::string_view, 7> kValueOptions = {"autoplay", "seed",   "ads",     "steps",
                                                           "fixed-dt", "frames", "language"};
constexpr std::string_view kSwitchOption = "offline";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Returns nullopt for a malformed escape, which keeps it distinct from an empty but valid text.
// "%41" gives 4 * 16 + 1 = 65, the letter 'A'.
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: in "a%4" the '%' is at 1 and 1 + 2 reaches the
            // size 3, so it is refused.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string KnownNames() {
    std::string names;
    for (std::string_view name : kValueOptions) {
        names += fmt::format("{0}, ", name);
    }
    return names + std::string(kSwitchOption);
}

}  // namespace

ParseResult ParseUrlQuery(std::string_view query) {
    ParseResult result;
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    std::vector<std::string> args;
    std::set<std::string> seen;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        // Without the npos case, amp + 1 would wrap to 0 and the last piece would be read forever.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (piece.empty()) {
            continue;
        }
        const size_t eq = piece.find('=');
        const std::optional<std::string> name = Decode(piece.substr(0, eq));
        const std::optional<std::string> value = eq == std::string_view::npos
                                                     ? std::optional<std::string>()
                                                     : Decode(piece.substr(eq + 1));
        // An empty value means either no '=' or a bad escape; eq tells the two apart.
        if (!name || (eq != std::string_view::npos && !value)) {
            result.error = fmt::format("bad escape in the address's '{0}'", std::string(piece));
            return result;
        }
        // Decoded names are compared, so "seed=1&%73eed=2" counts as a repeat.
        if (!seen.insert(*name).second) {
            result.error = fmt::format("'{0}' is given twice in the address", *name);
            return result;
        }
        if (*name == kSwitchOption) {
            // The switch is passed on without a value. "offline=" decodes to an empty text and is
            // refused.
            if (!value || *value == "1") {
                args.push_back("--" + *name);
            } else if (*value != "0") {
                result.error =
                    fmt::format("{0} in the address takes 1 or 0, not '{1}'", *name, *value);
                return result;
            }
            continue;
        }
        if (std::find(kValueOptions.begin(), kValueOptions.end(), *name) == kValueOptions.end()) {
            result.error = fmt::format("unknown setting '{0}' in the address (the page takes {1})",
                                       *name, KnownNames());
            return result;
        }
        // Name and value stay separate arguments, so a value holding spaces needs no quoting.
        args.push_back("--" + *name);
        if (value) {
            args.push_back(*value);
        }
    }
    return ParseCommandLine(args);
}

}  // namespace splice::app
