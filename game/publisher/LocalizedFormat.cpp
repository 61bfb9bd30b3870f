#include "game/publisher/LocalizedFormat.hpp"

namespace splice {

namespace {

// The index of a placeholder body such as "0" or "12"; -1 when it is not one.
long PlaceholderIndex(std::string_view body) {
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
                    out += values[static_cast<size_t>(index)];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace splice
