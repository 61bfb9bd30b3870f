#pragma once

#include <span>
#include <string>
#include <string_view>

namespace splice {

// Fills {0}-style placeholders: {i} becomes values[i]; "{{" and "}}" give single braces. A
// placeholder that names no value, that is not a plain index or that is never closed stays
// as written, so a text with a bad format still shows and never throws.
std::string FormatLocalized(std::string_view format, std::span<const std::string_view> values);

}  // namespace splice
