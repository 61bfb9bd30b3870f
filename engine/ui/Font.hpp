#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Types.hpp"
#include "engine/ui/UiRect.hpp"
#include "engine/ui/UiTexture.hpp"

namespace engine {

// One glyph of a font atlas, measured at the atlas's pixel size, y up from the baseline.
struct FontGlyph {
    UiRect uv;          // in the atlas
    Vec2 offset{0.0f};  // lower-left corner of the quad from the pen position
    Vec2 size{0.0f};
    float advance = 0.0f;
};

// A TrueType font baked into an alpha atlas (ASCII, Latin-1, Latin Extended-A, Cyrillic and
// common punctuation) at one pixel size; text of other sizes scales the quads. A glyph the
// font has that finds no room in the atlas is named in one warning when the font is baked.
// Fonts are found by file name in the content font folders added with AddSearchDirectory,
// then in the usual system folders.
class Font {
public:
    static constexpr float kAtlasPixelSize = 48.0f;

    // Null with `error` saying what is wrong (missing file, not a font, atlas too small).
    static std::shared_ptr<Font> Load(const std::filesystem::path& path, std::string& error);
    static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> data, std::string name,
                                            std::string& error);

    // A font by file name ("DejaVuSans-Bold.ttf"; ".ttf" may be left off), loaded once and
    // shared. Logs an error and returns null when no folder has it.
    static std::shared_ptr<Font> Find(std::string_view name);
    // The interface's default font: Comfortaa Bold (bundled in the content's font folder),
    // else DejaVu Sans or the first standard font found.
    static std::shared_ptr<Font> Default();
    // Starts reading and baking the font Find(name) would load on a worker thread, so that
    // the Find that first needs it (the first frame's text) waits at most for what is left.
    // Nothing happens for a font already loaded or on its way, one that is not found (Find
    // reports it), or where there are no threads. Find logs what the load found wrong.
    static void Prefetch(std::string_view name);
    // Find(name) answers with `target` from now on ("DejaVuSans-Bold" -> "Comfortaa-Bold").
    static void SetAlias(std::string_view name, std::string_view target);
    // Searched before the system folders (e.g. the content's fonts folder).
    static void AddSearchDirectory(const std::filesystem::path& directory);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    // The glyph of `codepoint`, or of '?' when the atlas lacks it.
    const FontGlyph& Glyph(char32_t codepoint) const;
    // Whether the atlas holds `codepoint` (the font has it and it was baked).
    bool HasGlyph(char32_t codepoint) const { return glyphs_.contains(codepoint); }
    // Extra advance between two glyphs, at the atlas size. Each pair is asked of the font
    // once and remembered (layout asks for every neighbouring pair of every line).
    float Kerning(char32_t left, char32_t right) const;
    // Above and below (negative) the baseline and the gap between lines, at the atlas size.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    const std::shared_ptr<UiTexture>& atlas() const { return atlas_; }

    // What a prefetch made: the font (null on failure) and the messages Find logs.
    struct PrefetchResult {
        std::shared_ptr<Font> font;
        std::filesystem::path path;
        std::string error;
        std::string warning;
    };

private:
    Font() = default;
    // Load and FromMemory without logging: a warning (glyphs that did not fit) is handed back.
    static std::shared_ptr<Font> LoadQuietly(const std::filesystem::path& path, std::string& error,
                                             std::string& warning);
    static std::shared_ptr<Font> Make(std::vector<unsigned char> data, std::string name,
                                      std::string& error, std::string& warning);
    bool Bake(std::string& error, std::string& warning);

    std::string name_;
    std::vector<unsigned char> data_;
    struct Info;
    std::unique_ptr<Info> info_;
    std::unordered_map<char32_t, FontGlyph> glyphs_;
    mutable std::unordered_map<std::uint64_t, float> kerning_;
    FontGlyph missing_;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    float scale_ = 1.0f;
    std::shared_ptr<UiTexture> atlas_;
};

}  // namespace engine
