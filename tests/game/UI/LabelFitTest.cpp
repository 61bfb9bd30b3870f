/*
 * Checks how a Text fits its words into a rectangle: at its own size when there is room, shrunk
 * down to a smallest scale when there is not, wrapped if shrinking alone fails, and at last cut
 * with an ellipsis. The tests build labels through one helper and ask for size, lines and extent
 * with the same rectangle, since each answer depends on it. The last test checks the bundled font
 * itself against the characters of the language files.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/UiMesh.hpp"
#include "engine/ui/UiRect.hpp"

using namespace engine;
using Lines = std::vector<std::string>;

namespace {

std::shared_ptr<Font> BundledFont() {
    std::string error;
    // Loaded on the first call and shared by all later ones. A failed load is kept too, as null,
    // which SetUp turns into a failure of each test.
    static std::shared_ptr<Font> font = Font::Load(
        std::filesystem::path(SPLICE_SOURCE_DIR) / "content/fonts/Comfortaa-Bold.ttf", error);
    return font;
}

class LabelFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = BundledFont();
        ASSERT_TRUE(font) << "the bundled font cannot be read";
    }

    // Each call adds a new object to the fixture's world, so one test can hold several labels side
    // by side.
    Text& Label(const std::string& content, float size, bool wrap = true) {
        Text& text = *world.CreateGameObject("label").AddComponent<Text>();
        text.font = font;
        text.fontSize = size;
        text.wrap = wrap;
        text.text = content;
        return text;
    }

    // Every glyph quad the label draws lies in `rect` (a little overhang of a glyph's ink
    // beside its advance is allowed).
    static void ExpectDrawnInside(const Text& text, const UiRect& rect, const std::string& what) {
        UiMesh mesh;
        text.PopulateMesh(mesh, rect);
        ASSERT_GT(mesh.vertexCount(), 0u) << what;
        // Taken from the fitted size, so the allowance shrinks with the text: 4.8 units at size
        // 60, 2.4 at size 30.
        const float slack = text.FittedFontSize(rect.width, rect.height) * 0.08f;
        for (const UiVertex& vertex : mesh.vertices()) {
            EXPECT_GE(vertex.position.x, rect.x - slack) << what;
            EXPECT_LE(vertex.position.x, rect.x + rect.width + slack) << what;
            EXPECT_GE(vertex.position.y, rect.y - slack) << what;
            EXPECT_LE(vertex.position.y, rect.y + rect.height + slack) << what;
        }
    }

    std::shared_ptr<Font> font;
    World world;
};

TEST_F(LabelFitTest, ATextThatFitsDrawsAtItsOwnSizeAsLaidOut) {
    Text& label = Label("Level 12<br>GO!", 60);
    EXPECT_EQ(label.FittedFontSize(600, 400), 60.0f);
    EXPECT_EQ(label.LineTexts(600, 400), (Lines{"Level 12", "GO!"}));
    const Vec2 size = label.LaidOutSize(600, 400);
    EXPECT_NEAR(size.y, 2 * label.LineHeight(), 1e-3f);
}

TEST_F(LabelFitTest, ALongTextShrinksUntilItFitsItsRectangleInWidthAndHeight) {
    const struct {
        const char* text;
        bool wrap;
        float width;
        float height;
    } cases[] = {
        {"EINSTELLUNGEN", true, 300, 80},          // one long word, one line
        {"ВОССТАНОВИТЬ ПОКУПКИ", true, 360, 140},  // two words, two lines
        {"Tippe auf den Bildschirm,<br>um zu spielen", true, 500, 160},
        {"NEIN, DANKE", false, 260, 70},            // no wrap: narrower, same line
        {"Ładowanie... Çok güzel", true, 520, 60},  // Latin Extended-A
    };
    for (const auto& c : cases) {
        Text& label = Label(c.text, 60, c.wrap);
        const float fitted = label.FittedFontSize(c.width, c.height);
        EXPECT_LT(fitted, 60.0f) << c.text;
        // The lower bound is a share of the authored size; for 60 the smallest is 30, as the
        // ellipsis test expects.
        EXPECT_GE(fitted, 60.0f * Text::kMinFontScale) << c.text;
        const Vec2 laid = label.LaidOutSize(c.width, c.height);
        EXPECT_LE(laid.x, c.width + 0.01f) << c.text;
        EXPECT_LE(laid.y, c.height + 0.01f) << c.text;
        // Shrinking keeps words whole: every line ends at a space or a break.
        std::string joined;
        for (const std::string& line : label.LineTexts(c.width, c.height)) {
            EXPECT_FALSE(line.empty()) << c.text;
            // Lines are joined with one space, so a word split across two lines would gain a space
            // inside it and no longer match the authored text.
            joined += joined.empty() ? line : " " + line;
        }
        std::string expected = c.text;
        // Each break becomes one space to match the joined lines: "Bildschirm,<br>um" turns into
        // "Bildschirm, um".
        for (size_t at; (at = expected.find("<br>")) != std::string::npos;) {
            expected.replace(at, 4, " ");
        }
        EXPECT_EQ(joined, expected);
        ExpectDrawnInside(label, {10, 20, c.width, c.height}, c.text);
    }
}

TEST_F(LabelFitTest, ALabelThatDoesNotWrapWrapsWhenShrinkingAloneCannotFitIt) {
    Text& label = Label("TAP TO PLAY AGAIN", 60, /*wrap=*/false);
    const Lines lines = label.LineTexts(260, 200);
    EXPECT_GT(lines.size(), 1u);
    EXPECT_LE(label.LaidOutSize(260, 200).y, 200.0f);
}

TEST_F(LabelFitTest, WhatCannotFitEvenAtTheSmallestSizeIsCutWithAnEllipsis) {
    Text& label = Label("This is a very long sentence that will never fit in a small box", 60);
    const Lines lines = label.LineTexts(300, 70);
    // The ellipsis comes only after shrinking is used up, so the size must sit exactly at the
    // floor, half of 60.
    EXPECT_EQ(label.FittedFontSize(300, 70), 30.0f);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().ends_with("\u2026")) << lines.back();
    const Vec2 laid = label.LaidOutSize(300, 70);
    EXPECT_LE(laid.x, 300.01f);
    EXPECT_LE(laid.y, 70.01f);
    ExpectDrawnInside(label, {0, 0, 300, 70}, "cut");

    // A rectangle lower than one line at the smallest size: one line that fits its height.
    Text& low = Label("GO!", 60);
    EXPECT_LE(low.LaidOutSize(300, 20).y, 20.01f);
    EXPECT_EQ(low.LineTexts(300, 20).size(), 1u);
}

TEST_F(LabelFitTest, TheBundledFontHoldsEveryCharacterOfTheShippedLanguages) {
    // Read every .lang file as UTF-8 and look each code point up in the atlas.
    const auto folder = std::filesystem::path(SPLICE_SOURCE_DIR) / "content" / "localization";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".lang") {
            continue;
        }
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        std::string missing;
        for (size_t i = 0; i < text.size();) {
            // The call moves `i` past the character it reads, which is why the loop header has no
            // step.
            const char32_t c = TextLayout::NextCodepoint(text, i);
            // Control characters such as line ends and tabs are never drawn, so they need no
            // glyph.
            if (c >= 0x20 && !font->HasGlyph(c)) {
                missing += fmt::format(" U+{0:04X}", static_cast<unsigned>(c));
            }
        }
        EXPECT_EQ(missing, "") << entry.path().filename();
    }
    // Without this, a folder with no language files would pass, as the loop would check nothing.
    EXPECT_GE(files, 2);
    // Baking found room for every glyph the font has.
    LogCapture log;
    std::string error;
    // Loaded afresh because the shared font was baked before the log capture began, so its
    // warnings would not be seen here.
    ASSERT_TRUE(Font::Load(
        std::filesystem::path(SPLICE_SOURCE_DIR) / "content/fonts/Comfortaa-Bold.ttf", error))
        << error;
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "did not fit")) << "atlas too small";
    for (char32_t c : {U'ą', U'ł', U'ś', U'ż', U'ğ', U'ı', U'İ', U'ş', U'Ё', U'ж', U'…'}) {
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<unsigned>(c);
    }
}

}  // namespace
