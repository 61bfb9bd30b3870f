#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

// One laid-out line: a byte range of the expanded text (trailing spaces left out) and its
// width in the text's units.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
    float width = 0.0f;
};

// Line breaking for labels: "<br>" (any letter case) and '\n' break lines; with a positive
// `maxWidth` lines also wrap at spaces, and a word longer than a line breaks between letters.
namespace TextLayout {

// The text with every "<br>" turned into '\n'.
std::string ExpandLineBreaks(std::string_view text);

// Reads one UTF-8 code point at `index` and moves past it; bad bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& index);

// Width of text[begin, end) at `fontSize`. Without a font every character is half the size
// wide, so layout still works where no font is installed.
float Measure(std::string_view text, size_t begin, size_t end, const Font* font, float fontSize);

void BreakLines(std::string_view expanded, const Font* font, float fontSize, float maxWidth,
                std::vector<TextLine>& lines);

}  // namespace TextLayout
}  // namespace engine
