#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextLayout.hpp"

namespace engine {

class Font;

// A label: its text in a font, size and colour, aligned and wrapped in its rectangle. "<br>"
// breaks a line. Without a font of its own it uses `fontName`, else the default font.
//
// A label never spills out of its rectangle. A text that fits at `fontSize` (every line within
// the width, all lines within the height, no word broken between letters) draws at
// `fontSize` exactly as laid out. Otherwise, in this order, the first that fits is drawn:
//   1. the largest size down to kMinFontScale * fontSize, wrapped as authored;
//   2. for a label that does not wrap, the same with wrapping;
//   3. at the smallest size, wrapped (words may break between letters), as many lines as the
//      height holds, the last one cut with an ellipsis; a rectangle too low for even one line
//      at that size takes one line at the size that fits.
// The fitted layout is kept until the text, font, size, rectangle, wrap or spacing changes,
// so an unchanged label costs nothing per frame.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft = 0,
        UpperCenter = 1,
        UpperRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        LowerLeft = 6,
        LowerCenter = 7,
        LowerRight = 8,
    };

    std::string text;
    std::shared_ptr<Font> font;
    // A font file name for content ("DejaVuSans-Bold"); used when `font` is not set.
    std::string fontName;
    float fontSize = 36.0f;
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;

    void VisitFields(FieldVisitor& visitor) override;

    void PopulateMesh(UiMesh& mesh, const UiRect& rect) const override;
    const UiTexture* mainTexture() const override;
    UiDrawKind drawKind() const override { return UiDrawKind::Glyphs; }

    // The smallest fraction of `fontSize` a text shrinks to before it is cut.
    static constexpr float kMinFontScale = 0.5f;

    // The font drawn with (resolved from `font`, `fontName` or the default), or null.
    const Font* ResolvedFont() const;
    // The lines drawn in a rectangle `width` by `height` units (no height limit by default),
    // as text.
    std::vector<std::string> LineTexts(float width, float height = kUnlimited) const;
    // The size the text is drawn at in such a rectangle: `fontSize` when it fits.
    float FittedFontSize(float width, float height = kUnlimited) const;
    // The laid-out block in such a rectangle: the widest line and the height of all lines.
    Vec2 LaidOutSize(float width, float height = kUnlimited) const;
    // The height of one line at `fontSize`.
    float LineHeight() const;

private:
    static constexpr float kUnlimited = 1e30f;

    const std::vector<TextLine>& Layout(float width, float height) const;
    float LineHeightAt(const Font* used, float size) const;
    bool Fits(const Font* used, float size, bool wrapLines, float width, float height) const;
    void CutWithEllipsis(const Font* used, float size, float width, float height) const;

    mutable std::shared_ptr<Font> resolved_;
    mutable std::string resolvedName_;
    mutable bool resolvedOnce_ = false;
    // The last layout and what it was made from.
    mutable std::string layoutSource_;
    mutable std::string expanded_;
    mutable const Font* layoutFont_ = nullptr;
    mutable float layoutSize_ = -1.0f;
    mutable float layoutWidth_ = -1.0f;
    mutable float layoutHeight_ = -1.0f;
    mutable float layoutSpacing_ = -1.0f;
    mutable bool layoutWrap_ = false;
    mutable float fittedSize_ = 0.0f;
    mutable std::vector<TextLine> lines_;
};

}  // namespace engine
