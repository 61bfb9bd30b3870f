#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace splice::apptest {

// A content folder for one test: a copy of the shipped content the test may edit and add
// files to. Removed with the object.
class ContentCopy {
public:
    explicit ContentCopy(const std::string& testName) {
        root_ = std::filesystem::temp_directory_path() /
                ("splice-content-" + std::to_string(::getpid()) + "-" + testName);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(folder());
    }
    ~ContentCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    static std::filesystem::path Shipped() {
        return std::filesystem::path(SPLICE_SOURCE_DIR) / "content";
    }
    std::filesystem::path folder() const { return root_ / "content"; }
    std::filesystem::path dataFolder() const { return root_ / "data"; }

    // Copies the shipped content (a few megabytes; links would not do: the loader follows no
    // linked folders and sound files must lie inside the folder).
    void Copy() const {
        std::filesystem::copy(Shipped(), folder(), std::filesystem::copy_options::recursive);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(folder() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = folder() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path root_;
};

}  // namespace splice::apptest
