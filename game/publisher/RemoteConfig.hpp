#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/publisher/OrvelGameConfig.hpp"

namespace splice {

// The remote configuration as the local kit keeps it: a JSON object of switch -> integer, for
// example {"autoInject": 0, "interPathSplit": 1}. Switches not named keep their value.
//
// Applies `json` to `config`. Returns empty text on success; otherwise what is wrong (every
// unknown switch and every value that is not a 32-bit integer, by name), and `config` is left
// as it was.
std::string ApplyRemoteConfigJson(std::string_view json, OrvelGameConfig& config);

// The same for a file; the error starts with the file's path and also covers a file that is
// missing or cannot be read.
std::string LoadRemoteConfig(const std::filesystem::path& file, OrvelGameConfig& config);

}  // namespace splice
