#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace splice {

// The local kit's analytics: one compact JSON object per call, appended as a line to
// FOLDER/analytics.jsonl and flushed at once, and written to the engine log at info level.
// A folder that cannot be written gives one error; the lines then go to the log only. The
// latest lines are also kept in memory.
class AnalyticsLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kKeptLines = 1024;

    // An empty folder: log and memory only, without an error.
    explicit AnalyticsLog(const std::filesystem::path& folder);

    void Write(const nlohmann::ordered_json& entry);

    bool writesFile() const { return file_.is_open(); }
    const std::filesystem::path& filePath() const { return path_; }
    // The latest lines, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }

private:
    void Fail(const std::string& reason);

    std::filesystem::path path_;
    std::ofstream file_;
    std::deque<std::string> lines_;
};

}  // namespace splice
