#include "engine/ui/Text.hpp"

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

float Text::LineHeight() const {
    const Font* used = ResolvedFont();
    const float natural =
        used ? (used->ascent() - used->descent() + used->lineGap()) / Font::kAtlasPixelSize : 1.2f;
    return natural * fontSize * lineSpacing;
}

const std::vector<TextLine>& Text::Layout(float width) const {
    const Font* used = ResolvedFont();
    if (layoutSource_ != text || layoutFont_ != used || layoutSize_ != fontSize ||
        layoutWidth_ != width || layoutWrap_ != wrap) {
        layoutSource_ = text;
        layoutFont_ = used;
        layoutSize_ = fontSize;
        layoutWidth_ = width;
        layoutWrap_ = wrap;
        expanded_ = TextLayout::ExpandLineBreaks(text);
        TextLayout::BreakLines(expanded_, used, fontSize, wrap ? width : 0.0f, lines_);
    }
    return lines_;
}

std::vector<std::string> Text::LineTexts(float width) const {
    std::vector<std::string> out;
    for (const TextLine& line : Layout(width)) {
        out.push_back(expanded_.substr(line.begin, line.end - line.begin));
    }
    return out;
}

void Text::PopulateMesh(UiMesh& mesh, const UiRect& rect) const {
    const Font* used = ResolvedFont();
    if (!used || text.empty() || fontSize <= 0.0f) {
        return;
    }
    const std::vector<TextLine>& lines = Layout(rect.width);
    const float scale = fontSize / Font::kAtlasPixelSize;
    const float lineHeight = LineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;

    float top = rect.y + rect.height;  // upper
    if (row == 1) {
        top = rect.y + (rect.height + blockHeight) * 0.5f;
    } else if (row == 2) {
        top = rect.y + blockHeight;
    }
    // The first baseline sits the ascent below the top; extra line spacing is shared above
    // and below each line.
    const float natural = (used->ascent() - used->descent() + used->lineGap()) * scale;
    float baseline = top - used->ascent() * scale - (lineHeight - natural) * 0.5f;
    const Vec4 colour = drawColor();
    for (const TextLine& line : lines) {
        float x = rect.x;
        if (column == 1) {
            x = rect.x + (rect.width - line.width) * 0.5f;
        } else if (column == 2) {
            x = rect.x + rect.width - line.width;
        }
        char32_t previous = 0;
        for (size_t i = line.begin; i < line.end;) {
            const char32_t codepoint = TextLayout::NextCodepoint(expanded_, i);
            if (previous) {
                x += used->Kerning(previous, codepoint) * scale;
            }
            const FontGlyph& glyph = used->Glyph(codepoint);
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
