/*
 * Turns label text into measured line ranges. ExpandLineBreaks rewrites the tags first, and its
 * result goes to BreakLines, which splits it at '\n' and passes each paragraph to BreakParagraph.
 * Lines hold byte offsets into that expanded string rather than copies of it, so they are
 * meaningful only with the same string. Measure and BreakParagraph must add the same kerning and
 * advances, or wrapping and the reported widths would disagree.
 */
#include "engine/ui/TextLayout.hpp"

#include "engine/ui/Font.hpp"

namespace engine::TextLayout {
namespace {

// The length check comes first so that the reads up to i + 3 stay inside the text. Only the
// four-character form matches: in "<br/>" the fourth character is '/', so it stays as text.
bool StartsWithBreakTag(std::string_view text, size_t i) {
    if (i + 4 > text.size() || text[i] != '<' || text[i + 3] != '>') {
        return false;
    }
    const char b = text[i + 1];
    const char r = text[i + 2];
    return (b == 'b' || b == 'B') && (r == 'r' || r == 'R');
}

}  // namespace

std::string ExpandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (StartsWithBreakTag(text, i)) {
            out.push_back('\n');
            i += 4;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

char32_t NextCodepoint(std::string_view text, size_t& index) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++index;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        ++index;
        return U'\uFFFD';
    }
    // The last byte needed is at index + extra. A sequence cut off by the end of the text uses up
    // the rest and reads as one U+FFFD.
    if (index + static_cast<size_t>(extra) >= text.size()) {
        index = text.size();
        return U'\uFFFD';
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(index + static_cast<size_t>(k));
        // Stops at the offending byte without consuming it, so it is read again as a lead byte: C3
        // 41 gives U+FFFD, then 'A'.
        if ((next & 0xC0) != 0x80) {
            index += static_cast<size_t>(k);
            return U'\uFFFD';
        }
        // Each continuation byte adds six bits: C3 A9 starts with 3, and (3 << 6) | 0x29 gives
        // U+00E9.
        value = (value << 6) | (next & 0x3F);
    }
    index += static_cast<size_t>(extra) + 1;
    return value;
}

float Measure(std::string_view text, size_t begin, size_t end, const Font* font, float fontSize) {
    float width = 0.0f;
    char32_t previous = 0;
    const float scale = font ? fontSize / Font::kAtlasPixelSize : 0.0f;
    for (size_t i = begin; i < end;) {
        const char32_t codepoint = NextCodepoint(text, i);
        if (!font) {
            width += fontSize * 0.5f;
            continue;
        }
        if (previous) {
            width += font->Kerning(previous, codepoint) * scale;
        }
        width += font->Glyph(codepoint).advance * scale;
        previous = codepoint;
    }
    return width;
}

namespace {

void Emit(std::string_view text, size_t begin, size_t end, const Font* font, float fontSize,
          std::vector<TextLine>& lines) {
    // Trimming before measuring keeps overhanging spaces out of the width; a range of spaces alone
    // becomes an empty line of width 0.
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    lines.push_back({begin, end, Measure(text, begin, end, font, fontSize)});
}

void BreakParagraph(std::string_view text, size_t begin, size_t end, const Font* font,
                    float fontSize, float maxWidth, std::vector<TextLine>& lines) {
    // The width of [lineStart, i) grows glyph by glyph, adding what Measure() would add, so a
    // paragraph is measured once rather than once per character.
    const float scale = font ? fontSize / Font::kAtlasPixelSize : 0.0f;
    const auto advance = [&](char32_t previous, char32_t codepoint) {
        if (!font) {
            return fontSize * 0.5f;
        }
        const float kerning = previous ? font->Kerning(previous, codepoint) * scale : 0.0f;
        return kerning + font->Glyph(codepoint).advance * scale;
    };
    size_t lineStart = begin;
    size_t lastSpace = std::string_view::npos;
    float width = 0.0f;
    char32_t previous = 0;
    for (size_t i = begin; i < end;) {
        size_t next = i;
        const char32_t codepoint = NextCodepoint(text, next);
        const float added = advance(previous, codepoint);
        if (codepoint == U' ') {
            lastSpace = i;
            width += added;
            previous = codepoint;
            i = next;
            continue;  // spaces at a line's end may overhang
        }
        // The test i > lineStart puts at least one character on a line however small maxWidth is;
        // without it the loop would emit empty lines forever. With no font, size 10 and maxWidth
        // 20, "ab cde" reaches 20 at 'c' and 25 at 'd', so it breaks at the space into "ab" and
        // "cde".
        if (maxWidth > 0.0f && i > lineStart && width + added > maxWidth) {
            if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
                Emit(text, lineStart, lastSpace, font, fontSize, lines);
                lineStart = lastSpace + 1;
                while (lineStart < end && text[lineStart] == ' ') {
                    ++lineStart;
                }
            } else {
                Emit(text, lineStart, i, font, fontSize, lines);
                lineStart = i;
            }
            lastSpace = std::string_view::npos;
            // Goes back to the new line's start, because the characters carried over must be added
            // up again there, without kerning against the line before.
            i = lineStart;
            width = 0.0f;
            previous = 0;
            continue;
        }
        width += added;
        previous = codepoint;
        i = next;
    }
    Emit(text, lineStart, end, font, fontSize, lines);
}

}  // namespace

void BreakLines(std::string_view expanded, const Font* font, float fontSize, float maxWidth,
                std::vector<TextLine>& lines) {
    lines.clear();
    size_t begin = 0;
    while (true) {
        // An empty text or a trailing '\n' still yields an empty last line: "a\n" gives [0, 1) and
        // [2, 2).
        const size_t newline = expanded.find('\n', begin);
        const size_t end = newline == std::string_view::npos ? expanded.size() : newline;
        BreakParagraph(expanded, begin, end, font, fontSize, maxWidth, lines);
        if (newline == std::string_view::npos) {
            break;
        }
        begin = newline + 1;
    }
}

}  // namespace engine::TextLayout
