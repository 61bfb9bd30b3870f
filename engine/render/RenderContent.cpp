/*
 * Holds one process-wide content folder and turns content-relative names into paths under it. The
 * resolver checks only the text of a name and does not touch the disk, so a file that does not
 * exist still resolves. Each refusal sets `error` and leaves `out` as it was.
 */
#include "engine/render/RenderContent.hpp"

namespace engine {

namespace {

std::filesystem::path& Directory() {
#ifdef SPLICE_DEFAULT_CONTENT_DIR
    static std::filesystem::path directory = SPLICE_DEFAULT_CONTENT_DIR;
#else
    static std::filesystem::path directory = "content";
#endif
    return directory;
}

bool AllowedCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '/' || c == '-';
}

}  // namespace

void SetRenderContentDirectory(const std::filesystem::path& directory) {
    Directory() = directory;
}

const std::filesystem::path& RenderContentDirectory() {
    return Directory();
}

bool ResolveRenderContentFile(std::string_view relative, std::filesystem::path& out,
                              std::string& error) {
    if (relative.empty()) {
        error = "empty file name";
        return false;
    }
    for (char c : relative) {
        if (!AllowedCharacter(c)) {
            error = "file name '" + std::string(relative) +
                    "' has a character outside A-Z a-z 0-9 _ . / -";
            return false;
        }
    }
    const std::filesystem::path path(relative);
    // On Windows a path such as "/a" has no drive and is not absolute to std::filesystem, so the
    // leading slash is tested too.
    if (path.is_absolute() || relative.front() == '/') {
        error = "file name '" + std::string(relative) + "' must be relative to the content folder";
        return false;
    }
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") {
            error = "file name '" + std::string(relative) + "' leaves the content folder";
            return false;
        }
    }
    out = Directory() / path;
    return true;
}

}  // namespace engine
