#pragma once

#include <string_view>

namespace splice {

// The game's identity towards the publisher kit: seven lower-case letters, agreed with the
// publisher. This is the one place it is set.
inline constexpr std::string_view kOrvelAppKey = "splcspr";

}  // namespace splice

namespace splice {

// The app's page in the store, opened by the rate-us widget (which may author its own).
inline constexpr std::string_view kStorePageUrl =
    "https://play.google.com/store/apps/details?id=com.splicesprint.game";

}  // namespace splice
