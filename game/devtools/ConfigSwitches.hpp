#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/publisher/OrvelGameConfig.hpp"

namespace splice {

// The integer switches of a configuration record in declaration order, by name and by address
// (valid while the record lives).
struct ConfigSwitch {
    std::string_view name;
    int* value;
};
std::vector<ConfigSwitch> ConfigSwitches(OrvelGameConfig& config);

// A console's integer: optional blanks around an optional sign and decimal digits, within the
// 32-bit range. Anything else (empty, "1e3", "0x10", "12abc", too large) is no integer.
std::optional<int> ParseConsoleInteger(std::string_view text);
// A console's decimal number ("4", "-2.5", " 3.25 "); not finite or not a number: none.
std::optional<float> ParseConsoleFloat(std::string_view text);

}  // namespace splice
