#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/ui/Font.hpp"

using engine::Font;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// A font baked ahead on a worker thread is the one Find answers, and a broken or missing one
// is reported by Find just as without the prefetch.
TEST(FontPrefetchTest, APrefetchedFontIsTheOneFindAnswersAndFaultsAreReportedAsEver) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("splice-fonts-" + std::to_string(::getpid()) + "-prefetch");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(
        std::filesystem::path(SPLICE_SOURCE_DIR) / "content/fonts/Comfortaa-Bold.ttf",
        folder / "PrefetchProbe.ttf", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "BrokenProbe.ttf", std::ios::binary) << "not a font at all";
    Font::AddSearchDirectory(folder);

    LogCapture log;
    Font::Prefetch("PrefetchProbe");
    Font::Prefetch("PrefetchProbe");  // a second ask while it bakes changes nothing
    Font::Prefetch("BrokenProbe.ttf");
    Font::Prefetch("NoSuchProbe");
    Font::Prefetch("../PrefetchProbe");
    const std::shared_ptr<Font> font = Font::Find("PrefetchProbe");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasGlyph(U'A'));
    EXPECT_EQ(Font::Find("PrefetchProbe.ttf"), font);
    EXPECT_EQ(Font::Find("BrokenProbe"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BrokenProbe.ttf"));
    EXPECT_EQ(Font::Find("NoSuchProbe"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchProbe.ttf"));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
