#pragma once

#include <string>
#include <string_view>

namespace engine {

// A material property name interned as a 32-bit hash, so per-frame sets compare integers.
// Take the id once (at construction) and keep it, as game code does with "_Weight".
using PropertyId = int;

PropertyId PropertyToID(std::string_view name);
// The name interned for an id ("" if never interned).
const std::string& PropertyName(PropertyId id);

}  // namespace engine
