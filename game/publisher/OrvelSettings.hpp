#pragma once

#include <string_view>

namespace splice {

// The game's identity towards the publisher kit: seven lower-case letters, agreed with the
// publisher. This is the one place it is set.
inline constexpr std::string_view kOrvelAppKey = "splcspr";

}  // namespace splice
