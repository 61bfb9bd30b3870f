/*
 * Fits a string into a rectangle and emits one quad per visible glyph. Layout() is the centre: it
 * expands the text, tries the authored size, searches for a smaller one, and as a last resort cuts
 * the text with an ellipsis. Its results live together in expanded_, lines_ and fittedSize_, where
 * the lines are byte ranges into expanded_. Measuring and drawing both go through Layout() first
 * and then read those members, so they agree on size and breaks.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/ui/Font.hpp"

namespace engine {

void Text::VisitFields(FieldVisitor& visitor) {
    Graphic::VisitFields(visitor);
    Field(visitor, "text", text);
    Field(visitor, "fontName", fontName);
    Field(visitor, "fontSize", fontSize);
    Field(visitor, "alignment", alignment);
    Field(visitor, "wrap", wrap);
    Field(visitor, "lineSpacing", lineSpacing);
}

const Font* Text::ResolvedFont() const {
    if (font) {
        return font.get();
    }
    // An explicit font bypasses this cache. The flag forces a lookup on the first call even if the
    // names already match, and a failed lookup is remembered too, so it is not retried until
    // fontName changes.
    if (!resolvedOnce_ || resolvedName_ != fontName) {
        resolvedOnce_ = true;
        resolvedName_ = fontName;
        resolved_ = fontName.empty() ? Font::Default() : Font::Find(fontName);
        if (!resolved_ && !fontName.empty()) {
            resolved_ = Font::Default();
        }
    }
    return resolved_.get();
}

const UiTexture* Text::mainTexture() const {
    const Font* used = ResolvedFont();
    return used ? used->atlas().get() : nullptr;
}

float Text::LineHeightAt(const Font* used, float size) const {
    // The descent is subtracted, so it counts as negative below the baseline. Without a font, size
    // 20 at spacing 1 gives 1.2 x 20 = 24.
    const float natural =
        used ? (used->ascent() - used->descent() + used->lineGap()) / Font::kAtlasPixelSize : 1.2f;
    return natural * size * lineSpacing;
}

float Text::LineHeight() const {
    return LineHeightAt(ResolvedFont(), fontSize);
}

namespace {

constexpr float kFitSlack = 0.01f;  // layout units; rounding in the measures
constexpr int kSearchSteps = 8;     // the size to within 1/256 of the range

// A word was broken between letters: a line ends exactly where the next begins.
bool BreaksAWord(const std::vector<TextLine>& lines) {
    for (size_t i = 1; i < lines.size(); ++i) {
        // The second test skips empty lines, which have no letters to split.
        if (lines[i - 1].end == lines[i].begin && lines[i - 1].end > lines[i - 1].begin) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Lays the text out at `size` into lines_ and tells whether it fits whole.
bool Text::Fits(const Font* used, float size, bool wrapLines, float width, float height) const {
    // A width of 0 turns wrapping off. lines_ is overwritten even when the answer is false, so
    // after a series of trials it holds the last one tried, not the best.
    TextLayout::BreakLines(expanded_, used, size, wrapLines ? width : 0.0f, lines_);
    for (const TextLine& line : lines_) {
        if (line.width > width + kFitSlack) {
            return false;
        }
    }
    const float blockHeight = LineHeightAt(used, size) * static_cast<float>(lines_.size());
    return blockHeight <= height + kFitSlack && !BreaksAWord(lines_);
}

// The last resort: as many lines as the height holds, the last one ending in an ellipsis.
void Text::CutWithEllipsis(const Font* used, float size, float width, float height) const {
    // Wraps regardless of the `wrap` setting, since by now neither form fits.
    TextLayout::BreakLines(expanded_, used, size, width, lines_);
    const float lineHeight = LineHeightAt(used, size);
    // A height of 50 with lines of 24 keeps 2. The slack stops a rounding error from losing a line
    // that fits exactly, and the minimum of 1 below keeps something visible in a very low
    // rectangle.
    size_t keep = lineHeight > 0.0f ? static_cast<size_t>((height + kFitSlack) / lineHeight) : 1;
    keep = std::max<size_t>(keep, 1);
    bool cut = false;
    for (const TextLine& line : lines_) {
        // A line can still be too wide after wrapping, and then the text is cut even if the number
        // of lines fits.
        cut = cut || line.width > width + kFitSlack;
    }
    if (keep >= lines_.size() && !cut) {
        return;
    }
    const bool hasEllipsis = !used || used->HasGlyph(U'\u2026');
    const std::string ellipsis = hasEllipsis ? "\u2026" : "...";
    std::string shown;
    std::vector<TextLine> kept;
    for (size_t i = 0; i < std::min(keep, lines_.size()); ++i) {
        const TextLine& line = lines_[i];
        std::string piece = expanded_.substr(line.begin, line.end - line.begin);
        const bool last = i + 1 == std::min(keep, lines_.size());
        if (last) {
            // Drop whole code points from the end until the line and its ellipsis fit.
            while (!piece.empty()) {
                // If not even the ellipsis fits, the piece shrinks to nothing and the ellipsis is
                // shown alone.
                const std::string candidate = piece + ellipsis;
                if (TextLayout::Measure(candidate, 0, candidate.size(), used, size) <=
                    width + kFitSlack) {
                    break;
                }
                size_t back = piece.size() - 1;
                // UTF-8 continuation bytes have the form 10xxxxxx. For a two-byte letter C3 A9 the
                // scan steps back from A9 to C3, and the resize removes both, never leaving half a
                // character.
                while (back > 0 && (static_cast<unsigned char>(piece[back]) & 0xC0) == 0x80) {
                    --back;
                }
                piece.resize(back);
            }
            while (!piece.empty() && piece.back() == ' ') {
                piece.pop_back();
            }
            piece += ellipsis;
        }
        if (!shown.empty()) {
            shown += '\n';
        }
        // Offsets are taken after the separator, so the newline belongs to neither line.
        const size_t begin = shown.size();
        shown += piece;
        kept.push_back(
            {begin, shown.size(), TextLayout::Measure(shown, begin, shown.size(), used, size)});
    }
    // Both are replaced together because the new ranges index the shortened string, not the old
    // one.
    expanded_ = std::move(shown);
    lines_ = std::move(kept);
}

const std::vector<TextLine>& Text::Layout(float width, float height) const {
    const Font* used = ResolvedFont();
    // Each input that affects the result has to be part of this key, or a change to it would keep
    // showing the old layout. The returned reference is to the shared lines_, so a later call with
    // another size changes what it refers to.
    if (layoutSource_ == text && layoutFont_ == used && layoutSize_ == fontSize &&
        layoutWidth_ == width && layoutHeight_ == height && layoutWrap_ == wrap &&
        layoutSpacing_ == lineSpacing) {
        return lines_;
    }
    layoutSource_ = text;
    layoutFont_ = used;
    layoutSize_ = fontSize;
    layoutWidth_ = width;
    layoutHeight_ = height;
    layoutWrap_ = wrap;
    layoutSpacing_ = lineSpacing;
    expanded_ = TextLayout::ExpandLineBreaks(text);
    fittedSize_ = fontSize;
    // A rectangle with no room, or a label with no size, is laid out as authored.
    if (width <= 0.0f || height <= 0.0f || fontSize <= 0.0f) {
        TextLayout::BreakLines(expanded_, used, fontSize, wrap ? width : 0.0f, lines_);
        return lines_;
    }
    if (Fits(used, fontSize, wrap, width, height)) {
        return lines_;
    }
    const float floor = fontSize * kMinFontScale;
    // Shrink as authored; a label that does not wrap may then wrap.
    const bool attempts[2] = {wrap, true};
    // A wrapping label gets one attempt. Otherwise shrinking on unwrapped lines is preferred
    // whenever the smallest size allows it, and wrapping is tried only after that fails.
    for (int attempt = 0; attempt < (wrap ? 1 : 2); ++attempt) {
        const bool wrapLines = attempts[attempt];
        // Checking the smallest size first avoids a pointless search and sets up its invariant:
        // `lo` is a size that fits.
        if (!Fits(used, floor, wrapLines, width, height)) {
            continue;
        }
        float lo = floor;
        float hi = fontSize;
        // Each step halves the range: from 20 to 40, eight steps leave a gap of 20 / 256, about
        // 0.08.
        for (int step = 0; step < kSearchSteps; ++step) {
            const float mid = (lo + hi) * 0.5f;
            (Fits(used, mid, wrapLines, width, height) ? lo : hi) = mid;
        }
        fittedSize_ = lo;
        // The last trial may have been a `mid` that failed, so the lines are rebuilt at the size
        // actually chosen.
        Fits(used, lo, wrapLines, width, height);
        return lines_;
    }
    // Even the smallest size does not fit whole: cut it. A rectangle lower than one line
    // takes one line at the size that fits its height.
    fittedSize_ = floor;
    const float oneLine = LineHeightAt(used, floor);
    if (oneLine > height) {
        // Line height is proportional to size: if size 20 needs 24 and the height is 12, size 10
        // needs exactly 12.
        fittedSize_ = floor * height / oneLine;
    }
    CutWithEllipsis(used, fittedSize_, width, height);
    return lines_;
}

std::vector<std::string> Text::LineTexts(float width, float height) const {
    std::vector<std::string> out;
    // Layout() runs before the loop body reads expanded_, so the ranges and the string belong
    // together.
    for (const TextLine& line : Layout(width, height)) {
        out.push_back(expanded_.substr(line.begin, line.end - line.begin));
    }
    return out;
}

float Text::FittedFontSize(float width, float height) const {
    // Called for its effect on fittedSize_; the lines themselves are not needed.
    Layout(width, height);
    return fittedSize_;
}

Vec2 Text::LaidOutSize(float width, float height) const {
    const std::vector<TextLine>& lines = Layout(width, height);
    float widest = 0.0f;
    for (const TextLine& line : lines) {
        widest = std::max(widest, line.width);
    }
    return {widest, LineHeightAt(ResolvedFont(), fittedSize_) * static_cast<float>(lines.size())};
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect) const {
    const Font* used = ResolvedFont();
    if (!used || text.empty() || fontSize <= 0.0f) {
        return;
    }
    const std::vector<TextLine>& lines = Layout(rect.width, rect.height);
    const float scale = fittedSize_ / Font::kAtlasPixelSize;
    const float lineHeight = LineHeightAt(used, fittedSize_);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The alignment values run in rows of three, left to right and top to bottom: 5 gives column 2
    // and row 1, the middle right.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;

    // In a rectangle from 0 to 100 with a block 40 high, the top lies at 100 for the upper row, 70
    // for the middle and 40 for the lower.
    float top = rect.y + rect.height;  // upper
    if (row == 1) {
        top = rect.y + (rect.height + blockHeight) * 0.5f;
    } else if (row == 2) {
        top = rect.y + blockHeight;
    }
    // The first baseline sits the ascent below the top; extra line spacing is shared above
    // and below each line.
    const float natural = (used->ascent() - used->descent() + used->lineGap()) * scale;
    // With a natural height of 24 and a spacing of 1.5, lines are 36 high and the baseline drops
    // by a further 6.
    float baseline = top - used->ascent() * scale - (lineHeight - natural) * 0.5f;
    const Vec4 colour = drawColor();
    for (const TextLine& line : lines) {
        float x = rect.x;
        if (column == 1) {
            x = rect.x + (rect.width - line.width) * 0.5f;
        } else if (column == 2) {
            x = rect.x + rect.width - line.width;
        }
        // Reset for each line, so no kerning is applied across a line break.
        char32_t previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            // Advances `i` past the code point, which is why the loop header has no increment.
            const char32_t codepoint = TextLayout::NextCodepoint(expanded_, i);
            if (previous) {
                x += used->Kerning(previous, codepoint) * scale;
            }
            const FontGlyph& glyph = used->Glyph(codepoint);
            // Glyphs without an area, such as a space, add no quad but still move the pen below.
            if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
                const Vec2 lo(x + glyph.offset.x * scale, baseline + glyph.offset.y * scale);
                const Vec2 hi = lo + glyph.size * scale;
                const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
                mesh.AddQuad(corners, glyph.uv, colour);
            }
            x += glyph.advance * scale;
            previous = codepoint;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
