/*
 * Covers text from raw string to drawn glyphs: splitting into lines, decoding UTF-8, building
 * quads and reporting fonts that cannot be loaded. The line-breaking tests pass no font, so they
 * rely on a fixed character width and run without any font installed. The drawing test does need a
 * real font and skips itself when there is none. Font errors are checked both in the log and in
 * the error string, depending on the call.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextLayout.hpp"

using namespace engine;
using uitest::UiFixture;
using Lines = std::vector<std::string>;

namespace {

// BreakLines returns offsets into the expanded string, so the pieces have to be cut from that copy
// and not from text, whose <br> tags would shift them. The size is fixed at 10, and a width of 0
// turns wrapping off.
Lines Break(std::string_view text, float width, const Font* font = nullptr) {
    const std::string expanded = TextLayout::ExpandLineBreaks(text);
    std::vector<TextLine> lines;
    TextLayout::BreakLines(expanded, font, 10.0f, width, lines);
    Lines out;
    for (const TextLine& line : lines) {
        out.push_back(expanded.substr(line.begin, line.end - line.begin));
    }
    return out;
}

// A break always separates two lines, even empty ones, so a lone tag gives two, while an empty
// text still gives one. An unclosed tag at the end stays as it is.
TEST(UiTextTest, BrTagsAndNewlinesBreakLines) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"Hello<br>World", {"Hello", "World"}},
        {"Tap<BR>to<Br>play", {"Tap", "to", "play"}},
        {"a<br><br>b", {"a", "", "b"}},
        {"one\ntwo", {"one", "two"}},
        {"<br>", {"", ""}},
        {"x <b>bold</b> <br", {"x <b>bold</b> <br"}},  // other tags are plain text
        {"", {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Break(c.text, 0.0f), c.lines) << c.text;
    }
}

TEST(UiTextTest, WrapsAtSpacesAndSplitsOverlongWords) {
    // Without a font every character is 5 units wide at size 10.
    EXPECT_EQ(Break("aaa bbb ccc", 40.0f), (Lines{"aaa bbb", "ccc"}));
    // The whole run of spaces at the break disappears, so the second line starts with its word.
    EXPECT_EQ(Break("aaa   bbb", 20.0f), (Lines{"aaa", "bbb"}));
    // At 5 units each, four characters fill a width of 20, so a word of ten is cut into 4, 4 and
    // 2.
    EXPECT_EQ(Break("abcdefghij", 20.0f), (Lines{"abcd", "efgh", "ij"}));
    EXPECT_EQ(Break("aaa bbb<br>c", 1000.0f), (Lines{"aaa bbb", "c"}));
}

TEST(UiTextTest, BadUtf8ReadsAsReplacementCharacters) {
    const std::string bad = "a\xC3";  // a lead byte with nothing after it
    size_t i = 1;
    EXPECT_EQ(TextLayout::NextCodepoint(bad, i), U'\uFFFD');
    // The index has to move on even for a broken sequence, or a loop over the text would never
    // end.
    EXPECT_EQ(i, bad.size());
    const std::string cyrillic = "\xD0\xA1";  // U+0421
    i = 0;
    EXPECT_EQ(TextLayout::NextCodepoint(cyrillic, i), U'\u0421');
}

TEST(UiTextTest, LabelDrawsOneGlyphQuadPerVisibleCharacterInsideItsRect) {
    auto font = Font::Default();
    if (!font) {
        GTEST_SKIP() << "no system font installed";
    }
    UiFixture ui;
    RectTransform& rect = ui.AddRect("label", nullptr, {600, 400});
    Text& text = *rect.gameObject()->AddComponent<Text>();
    text.font = font;
    text.fontSize = 60;
    text.text = "Level 12<br>GO!";
    // One label using one atlas texture should need a single draw command.
    const UiDrawList& list = ui.ui.BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, UiDrawKind::Glyphs);
    EXPECT_EQ(list.commands()[0].texture, font->atlas().get());
    EXPECT_EQ(list.vertices().size(), 4u * 10u);  // "Level12" + "GO!"
    // The vertices are already in screen pixels, so they are compared with the screen rectangle
    // and not with the 600x400 units of the layout.
    const UiRect screen = rect.ScreenRect();
    for (const UiVertex& vertex : list.vertices()) {
        EXPECT_TRUE(screen.Contains(vertex.position))
            << vertex.position.x << "," << vertex.position.y;
    }
    EXPECT_EQ(text.LineTexts(600), (Lines{"Level 12", "GO!"}));

    text.fontSize = 200;  // wider than the rectangle: wraps at the space
    EXPECT_EQ(text.LineTexts(600).front(), "Level");
}

// Find returns null and writes to the log, while Load and FromMemory return null and fill the
// caller's string. Each message has to contain the name that was asked for, and Find refuses names
// with folders in them.
TEST(UiTextTest, MissingFontsAreReportedByName) {
    LogCapture log;
    EXPECT_EQ(Font::Find("NoSuchFont-Regular"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchFont-Regular.ttf"));
    EXPECT_EQ(Font::Find("../etc/passwd"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "without folders"));
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/x.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/x.ttf"), std::string::npos);
    EXPECT_EQ(Font::FromMemory({1, 2, 3, 4}, "junk", error), nullptr);
    EXPECT_NE(error.find("junk"), std::string::npos);
}

}  // namespace
