/*
 * Turns TrueType bytes into a glyph atlas with metrics and keeps a process-wide store of fonts by
 * file name. Load and FromMemory both end in Make, which parses the data and has Bake build the
 * atlas and glyph table. Find goes through the aliases, the cache, a bake started by Prefetch and
 * finally the disk, and it remembers failures too. The shared maps have no locks, so the static
 * functions that use them must not run at the same time. Workers run only LoadQuietly, which
 * neither logs nor touches those maps.
 */
#include "engine/ui/Font.hpp"

#include <stb/stb_truetype.h>

#include <fstream>
#include <map>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
// Set where std::async can start a real thread. Without it Prefetch does nothing and Find loads on
// the calling thread.
#define SPLICE_FONT_THREADS 1
#include <future>
#include <system_error>
#endif

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
// Checked against the file's size before the read buffer is allocated.
constexpr std::uintmax_t kMaxFontBytes = 64u * 1024u * 1024u;

// A run of codepoints given by its length, not its end: 0x20 with a count of 0x5F covers 0x20 to
// 0x7E.
struct Range {
    int first;
    int count;
};
constexpr Range kRanges[] = {
    {0x20, 0x7F - 0x20},        // ASCII
    {0xA0, 0x100 - 0xA0},       // Latin-1
    {0x100, 0x180 - 0x100},     // Latin Extended-A (Polish, Turkish, Czech...)
    {0x400, 0x460 - 0x400},     // Cyrillic
    {0x2010, 0x2027 - 0x2010},  // dashes, quotes, ellipsis
    {0x20AC, 1},                // euro sign
};

// A function static is built on first use, so a folder can be added even while other files'
// globals are being initialized.
std::vector<std::filesystem::path>& SearchDirectories() {
    static std::vector<std::filesystem::path> directories;
    return directories;
}

const std::vector<std::filesystem::path>& SystemDirectories() {
    static const std::vector<std::filesystem::path> directories = {
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/dejavu",
        "/usr/share/fonts/TTF",
        "/usr/share/fonts/truetype",
        "/usr/local/share/fonts",
        "/Library/Fonts",
        "/System/Library/Fonts",
        "/system/fonts",  // Android
        "C:/Windows/Fonts",
    };
    return directories;
}

// Keys and values both carry an extension, because SetAlias passes them through WithExtension just
// as Find does with the name it looks up.
std::map<std::string, std::string, std::less<>>& Aliases() {
    static std::map<std::string, std::string, std::less<>> aliases;
    return aliases;
}

#ifdef SPLICE_FONT_THREADS
// Fonts being read and baked on worker threads (Prefetch), until Find takes them.
std::map<std::string, std::shared_future<Font::PrefetchResult>, std::less<>>& PendingPrefetches() {
    // The last reference to a std::async future waits for its task, so dropping an entry, or
    // destroying the map at exit, blocks until that bake is done.
    static std::map<std::string, std::shared_future<Font::PrefetchResult>, std::less<>> pending;
    return pending;
}
#endif

// A null entry is a remembered failure, which is different from a name that has not been asked for
// yet.
std::map<std::string, std::shared_ptr<Font>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> cache;
    return cache;
}

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out,
              std::string& error) {
    // The error_code overloads report a failed query through `code` or the return value instead of
    // throwing.
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "font file not found: " + path.string();
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code || size == 0 || size > kMaxFontBytes) {
        error = "font file is empty or too large: " + path.string();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    out.resize(static_cast<size_t>(size));
    // A file that shrank after its size was taken gives a short read, which fails here too.
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read font file: " + path.string();
        return false;
    }
    return true;
}

// A file name only: no folders, so content cannot point the search outside the font folders.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name != "." && name != "..";
}

}  // namespace

struct Font::Info {
    stbtt_fontinfo font;
};

// Defined here because unique_ptr needs the complete Info to delete it, and the header only
// declares that type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
    std::string warning;
    std::shared_ptr<Font> font = LoadQuietly(path, error, warning);
    // The warning is logged here, on the caller's thread, while an error is only handed back for
    // the caller to report.
    if (!warning.empty()) {
        Log::Write(LogLevel::Warning, warning);
    }
    return font;
}

std::shared_ptr<Font> Font::LoadQuietly(const std::filesystem::path& path, std::string& error,
                                        std::string& warning) {
    std::vector<unsigned char> data;
    if (!ReadFile(path, data, error)) {
        return nullptr;
    }
    return Make(std::move(data), path.stem().string(), error, warning);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> data, std::string name,
                                       std::string& error) {
    std::string warning;
    std::shared_ptr<Font> font = Make(std::move(data), std::move(name), error, warning);
    if (!warning.empty()) {
        Log::Write(LogLevel::Warning, warning);
    }
    return font;
}

std::shared_ptr<Font> Font::Make(std::vector<unsigned char> data, std::string name,
                                 std::string& error, std::string& warning) {
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    // stb keeps a pointer into these bytes rather than a copy, so they must be in place before
    // stbtt_InitFont and stay unchanged as long as the font lives; Kerning still reads them.
    font->data_ = std::move(data);
    font->info_ = std::make_unique<Info>();
    // Index 0 picks the first font of a .ttc collection. A plain font file gives offset 0, and
    // unrecognised data gives -1.
    const int offset = stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_->font, font->data_.data(), offset)) {
        error = "not a TrueType font: " + font->name_;
        return nullptr;
    }
    if (!font->Bake(error, warning)) {
        return nullptr;
    }
    return font;
}

// Fails only when packing cannot start or no glyph at all was baked. Glyphs that found no room
// just fill `warning`, and the font remains usable.
bool Font::Bake(std::string& error, std::string& warning) {
    std::vector<unsigned char> bitmap(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows. The one pixel of padding keeps a glyph's neighbours from
    // bleeding into it when the atlas is filtered.
    if (!stbtt_PackBegin(&pack, bitmap.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        error = "cannot start the font atlas of " + name_;
        return false;
    }
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    for (const Range& range : kRanges) {
        packed.emplace_back(static_cast<size_t>(range.count));
    }
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        stbtt_pack_range range{};
        range.font_size = kAtlasPixelSize;
        range.first_unicode_codepoint_in_range = kRanges[i].first;
        range.num_chars = kRanges[i].count;
        // stb writes its results through this raw pointer, so the buffers must not be resized
        // before packing ends. Index i refers to the same run in kRanges, `packed` and `ranges`.
        range.chardata_for_range = packed[i].data();
        ranges.push_back(range);
    }
    // Glyphs the font lacks are packed as empty boxes; only running out of room fails.
    const int packedAll = stbtt_PackFontRanges(&pack, data_.data(), 0, ranges.data(),
                                               static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    // A glyph that found no room has an empty box though the font has it: name each one.
    std::string lost;
    int lostCount = 0;
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        for (int c = 0; c < kRanges[i].count; ++c) {
            const stbtt_packedchar& p = packed[i][static_cast<size_t>(c)];
            const int codepoint = kRanges[i].first + c;
            // A space has an empty box as well but carries an advance, so the box alone would not
            // prove that a glyph was left out.
            if (p.x1 <= p.x0 && p.xadvance == 0.0f &&
                stbtt_FindGlyphIndex(&info_->font, codepoint) != 0) {
                // The counter is read before it is raised, so the first entry gets no leading
                // space: "U+0104 U+0105".
                lost += fmt::format("{0}U+{1:04X}", lostCount++ ? " " : "", codepoint);
            }
        }
    }
    if (!packedAll || lostCount > 0) {
        warning = fmt::format("Font {0}: {1} glyph(s) did not fit the atlas: {2}", name_, lostCount,
                              lost);
    }

    // The atlas rows run bottom to top, like every interface texture.
    atlas_ = std::make_shared<UiTexture>();
    atlas_->width = kAtlasSize;
    atlas_->height = kAtlasSize;
    atlas_->format = UiTextureFormat::Alpha8;
    atlas_->pixels.resize(bitmap.size());
    // stb's first row is the top one: row 0 goes to row 1023, and row 1023 to row 0.
    for (int row = 0; row < kAtlasSize; ++row) {
        std::copy_n(bitmap.begin() + static_cast<std::ptrdiff_t>(row) * kAtlasSize, kAtlasSize,
                    atlas_->pixels.begin() +
                        static_cast<std::ptrdiff_t>(kAtlasSize - 1 - row) * kAtlasSize);
    }

    const float size = static_cast<float>(kAtlasSize);
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        for (int c = 0; c < kRanges[i].count; ++c) {
            const stbtt_packedchar& p = packed[i][static_cast<size_t>(c)];
            const char32_t codepoint = static_cast<char32_t>(kRanges[i].first + c);
            // Characters the font lacks stay out of the table, so HasGlyph reports them as absent
            // and Glyph falls back. The space is let through even then, or gaps between words
            // could show as question marks.
            if (stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codepoint)) == 0 &&
                codepoint != U' ') {
                continue;
            }
            if (p.x1 <= p.x0 && p.xadvance == 0.0f) {
                continue;  // found no room; named in the warning above
            }
            FontGlyph glyph;
            // The flipped rows turn y over: a box from y0 = 0 to y1 = 256 in the bitmap gets v
            // from 0.75 to 1, with y1 as the lower edge.
            glyph.uv = UiRect::FromMinMax({p.x0 / size, (size - p.y1) / size},
                                          {p.x1 / size, (size - p.y0) / size});
            // stb measures y downwards from the baseline. With yoff = -30 and yoff2 = 5 the quad
            // starts 5 below the baseline and is 35 high.
            glyph.offset = {p.xoff, -p.yoff2};
            glyph.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
            glyph.advance = p.xadvance;
            glyphs_[codepoint] = glyph;
        }
    }
    // This also guarantees that begin() below has an element to give.
    if (glyphs_.empty()) {
        error = "the font has none of the interface's characters: " + name_;
        return false;
    }
    const auto question = glyphs_.find(U'?');
    missing_ = question != glyphs_.end() ? question->second : glyphs_.begin()->second;

    // Converts font units to atlas pixels and must use the height the glyphs were baked at, or
    // kerning and line metrics would not match the advances. If ascent to descent spans 2400
    // units, the scale is 48 / 2400 = 0.02, and an ascent of 1900 becomes 38.
    scale_ = stbtt_ScaleForPixelHeight(&info_->font, kAtlasPixelSize);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;
    return true;
}

// The reference stays valid as long as the font does, since the table is not changed after Bake.
const FontGlyph& Font::Glyph(char32_t codepoint) const {
    const auto it = glyphs_.find(codepoint);
    return it != glyphs_.end() ? it->second : missing_;
}

float Font::Kerning(char32_t left, char32_t right) const {
    // The left character takes the upper 32 bits, so "AV" and "VA" have separate entries.
    const std::uint64_t pair = (static_cast<std::uint64_t>(left) << 32) | right;
    if (const auto it = kerning_.find(pair); it != kerning_.end()) {
        return it->second;
    }
    const float kerning = static_cast<float>(stbtt_GetCodepointKernAdvance(
                              &info_->font, static_cast<int>(left), static_cast<int>(right))) *
                          scale_;
    // Writes to the cache from a const method without a lock, so two threads must not call this on
    // the same font at once. Pairs with no kerning are stored as well.
    kerning_.emplace(pair, kerning);
    return kerning;
}

// Folders are searched in the order they were added. Names already in the cache keep their answer,
// even a null one, so add folders before the first Find that needs them.
void Font::AddSearchDirectory(const std::filesystem::path& directory) {
    auto& directories = SearchDirectories();
    if (std::find(directories.begin(), directories.end(), directory) == directories.end()) {
        directories.push_back(directory);
    }
}

namespace {

// Gives "DejaVuSans" and "DejaVuSans.ttf" the same key in the aliases, the cache and the pending
// bakes.
std::string WithExtension(std::string_view name) {
    std::string file(name);
    if (!file.ends_with(".ttf") && !file.ends_with(".otf") && !file.ends_with(".ttc")) {
        file += ".ttf";
    }
    return file;
}

// The font folders in search order: the added ones, then the system ones.
bool Locate(const std::string& file, std::filesystem::path& found) {
    const std::vector<std::filesystem::path>* lists[] = {&SearchDirectories(),
                                                         &SystemDirectories()};
    for (const auto* list : lists) {
        for (const auto& directory : *list) {
            // A folder that does not exist sets the code instead of throwing, and so simply counts
            // as no match. The first match wins, so an added folder hides a system font of the
            // same name.
            std::error_code code;
            if (std::filesystem::is_regular_file(directory / file, code)) {
                found = directory / file;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<Font> Font::Find(std::string_view name) {
    if (!IsPlainFileName(name)) {
        Log::Error("Font '{0}': give a file name without folders", name);
        return nullptr;
    }
    std::string file = WithExtension(name);
    // Applied once, not followed as a chain: with A to B and B to C, Find(A) loads B. The cache is
    // keyed by the resulting name, so an alias and its target share one font.
    if (const auto alias = Aliases().find(file); alias != Aliases().end()) {
        file = alias->second;
    }
    auto& cache = Cache();
    if (const auto it = cache.find(file); it != cache.end()) {
        return it->second;
    }
#ifdef SPLICE_FONT_THREADS
    // Takes the entry out of the map, so a finished bake is used once and later calls are answered
    // by the cache. `loaded` refers into the future held by `pending`, which lives until the end
    // of this block.
    if (auto pending = PendingPrefetches().extract(file)) {
        const PrefetchResult& loaded = pending.mapped().get();  // waits for the rest of the bake
        if (!loaded.warning.empty()) {
            Log::Write(LogLevel::Warning, loaded.warning);
        }
        if (!loaded.font) {
            Log::Error("Font {0}: {1}", loaded.path.string(), loaded.error);
        }
        cache[file] = loaded.font;
        return loaded.font;
    }
#endif
    std::shared_ptr<Font> font;
    std::filesystem::path path;
    if (!Locate(file, path)) {
        Log::Error("Font '{0}' was not found in the content or system font folders", file);
    } else {
        std::string error;
        font = Load(path, error);
        if (!font) {
            Log::Error("Font {0}: {1}", path.string(), error);
        }
    }
    cache[file] = font;  // asked once, reported once
    return font;
}

void Font::Prefetch(std::string_view name) {
#ifdef SPLICE_FONT_THREADS
    if (!IsPlainFileName(name)) {
        return;  // Find reports it
    }
    std::string file = WithExtension(name);
    if (const auto alias = Aliases().find(file); alias != Aliases().end()) {
        file = alias->second;
    }
    std::filesystem::path path;
    // Locate comes last so that the disk is searched only for a font neither loaded nor on its
    // way. It also fills in `path` for the task.
    if (Cache().contains(file) || PendingPrefetches().contains(file) || !Locate(file, path)) {
        return;
    }
    try {
        // The path is captured by value because the task outlives this call. The async policy
        // forces a thread at once; the default one might put the work off until Find asks for it.
        PendingPrefetches().emplace(file, std::async(std::launch::async, [path] {
                                              PrefetchResult loaded;
                                              loaded.path = path;
                                              loaded.font =
                                                  LoadQuietly(path, loaded.error, loaded.warning);
                                              return loaded;
                                          }).share());
    } catch (const std::system_error&) {
        // No thread to spare: Find loads it as ever.
    }
#else
    (void)name;
#endif
}

void Font::SetAlias(std::string_view name, std::string_view target) {
    const std::string from = WithExtension(name);
    const std::string to = WithExtension(target);
    // Compared with extensions added, so "X" to "X.ttf" is dropped as an alias to itself.
    if (from == to || !IsPlainFileName(from) || !IsPlainFileName(to)) {
        return;
    }
    Aliases()[from] = to;
    // Find now looks under `to` for this name, so the cache gives up its reference; whoever
    // already holds the old font keeps it.
    Cache().erase(from);
}

std::shared_ptr<Font> Font::Default() {
    static constexpr std::string_view kCandidates[] = {
        "Comfortaa-Bold.ttf", "DejaVuSans.ttf", "LiberationSans-Regular.ttf",
        "Roboto-Regular.ttf", "Arial.ttf",      "arial.ttf"};
    for (std::string_view candidate : kCandidates) {
        std::filesystem::path path;
        // Looked for first because Find would log an error and cache a null for each candidate
        // that is not installed.
        if (Locate(std::string(candidate), path)) {
            // Can still be null for a damaged file, in which case the next candidate gets its
            // turn.
            if (auto font = Find(candidate)) {
                return font;
            }
        }
    }
    // Kept across calls so that a missing font is reported once, however often the default is
    // asked for.
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Error("No interface font found; install fonts-dejavu-core or add a content font");
    }
    return nullptr;
}

}  // namespace engine
