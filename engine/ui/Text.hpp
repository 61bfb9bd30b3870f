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

    // The font drawn with (resolved from `font`, `fontName` or the default), or null.
    const Font* ResolvedFont() const;
    // The lines for a rectangle `width` units wide, as text.
    std::vector<std::string> LineTexts(float width) const;
    float LineHeight() const;

private:
    const std::vector<TextLine>& Layout(float width) const;

    mutable std::shared_ptr<Font> resolved_;
    mutable std::string resolvedName_;
    mutable bool resolvedOnce_ = false;
    // The last layout and what it was made from.
    mutable std::string layoutSource_;
    mutable std::string expanded_;
    mutable const Font* layoutFont_ = nullptr;
    mutable float layoutSize_ = -1.0f;
    mutable float layoutWidth_ = -1.0f;
    mutable bool layoutWrap_ = false;
    mutable std::vector<TextLine> lines_;
};

}  // namespace engine
