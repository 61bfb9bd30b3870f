#pragma once

#include <string>
#include <string_view>

#include "app/CommandLine.hpp"

namespace splice::app {

// The command line's options as a page address's query, for the browser build:
// "?autoplay=1&seed=7&ads=reward" means "--autoplay 1 --seed 7 --ads reward". Names and values
// are percent-decoded ('+' is a space) and then checked by ParseCommandLine, so the values
// take the same checks and give the same messages as on the command line. Only the options
// that make sense in a page are taken: autoplay, seed, ads, steps, fixed-dt, frames, language,
// offline
// (a switch: "offline" or "offline=1" turns it on, "offline=0" leaves it off). Anything else,
// a malformed escape or a repeated name is an error naming it; the leading '?' is optional
// and empty pieces ("a=1&&b=2") are skipped.
ParseResult ParseUrlQuery(std::string_view query);

}  // namespace splice::app
