/*
 * Lists a configuration record's integer fields by sending a collecting visitor through the
 * record, and turns console text into numbers. Both parsers trim blanks first, then accept a text
 * only if the conversion uses all of it.
 */
#include "game/devtools/ConfigSwitches.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/assets/FieldVisitor.hpp"

namespace splice {

namespace {

// Keeps the address of each int field, not its value, so a caller can write straight into the
// record.
class SwitchCollector final : public engine::IgnoringFieldVisitor {
public:
    std::vector<ConfigSwitch> switches;

    void Visit(std::string_view name, int& value) override { switches.push_back({name, &value}); }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::vector<ConfigSwitch> ConfigSwitches(OrvelGameConfig& config) {
    SwitchCollector collector;
    collector.switches.reserve(OrvelGameConfig::kSwitchCount);
    config.VisitFields(collector);
    // The list is a member of a local object, which a plain return would copy.
    return std::move(collector.switches);
}

std::optional<int> ParseConsoleInteger(std::string_view text) {
    text = Trimmed(text);
    // "+5" goes on as "5", but "+-5" is refused here, because from_chars would happily read the
    // "-5" that is left.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);  // from_chars takes a minus only
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value, 10);
    // "12abc" stops at the "a", so ptr falls short of end; 2147483648 sets the out-of-range error.
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseConsoleFloat(std::string_view text) {
    text = Trimmed(text);
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
        return std::nullopt;  // no hexadecimal, no "inf" or "nan"
    }
    // strtof needs a terminated string; libc++ 13 has no from_chars for floating point.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(copy.c_str(), &end);
    // "1e" converts only the "1" and fails the end test; "1e50" overflows a float and sets ERANGE,
    // which is why errno is cleared first.
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace splice
