#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/GameSession.hpp"
#include "engine/core/Log.hpp"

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

// The fixture of the tests that start the game on edited content: a copy of the shipped
// content named after the running test, with the options and the start that use it.
class EditedContentTest : public ::testing::Test {
protected:
    // Copies the content and replaces `from` (which must occur once in the file) with `to`;
    // a failed edit fails the test, since the content it meant to break would be unbroken.
    void CopyAndReplace(const std::string& name, std::string_view from, std::string_view to) {
        content_.Copy();
        std::string text = content_.Read(name);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << name << " no longer holds: " << from;
        ASSERT_EQ(text.find(from, at + 1), std::string::npos) << name << " holds twice: " << from;
        text.replace(at, from.size(), to);
        content_.Write(name, text);
    }
    // Copies the content and adds one file to it.
    void CopyAndAdd(const std::string& name, const std::string& text) {
        content_.Copy();
        content_.Write(name, text);
    }

    // A headless run on the copy, with its own data folder.
    app::Options MakeOptions() const {
        app::Options options;
        options.headless = true;
        options.contentDir = content_.folder().string();
        options.dataDir = content_.dataFolder().string();
        return options;
    }
    // Starts a session that must get past the loader; null (with a failure) when it does not.
    static std::unique_ptr<app::GameSession> StartSession(const app::Options& options) {
        int code = -1;
        std::unique_ptr<app::GameSession> session = app::GameSession::Start(options, nullptr, code);
        EXPECT_EQ(code, app::kExitDone);
        EXPECT_TRUE(session);
        return code == app::kExitDone ? std::move(session) : nullptr;
    }

    // How many entries of `level` hold every one of `words`.
    static int CountNaming(const engine::LogCapture& log, engine::LogLevel level,
                           std::initializer_list<std::string_view> words) {
        int count = 0;
        for (const engine::LogEntry& entry : log.Entries()) {
            bool all = entry.level == level;
            for (const std::string_view word : words) {
                all = all && entry.message.find(word) != std::string::npos;
            }
            count += all;
        }
        return count;
    }

    ContentCopy content_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

}  // namespace splice::apptest
