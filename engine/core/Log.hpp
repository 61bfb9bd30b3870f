#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine's log. Messages use fmt's `{0}`-style placeholders. Entries go to
// every attached sink in attach order; with no sink attached they go to stderr. Listeners
// (an in-game console, say) see every entry too but replace nothing: the default output
// and the sinks go on as if they were not there.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string message);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Returns an id for RemoveListener. A listener may remove itself while it is called.
    static int AddListener(Sink listener);
    static void RemoveListener(int id);

    // Lowest level written to the default stderr sink (Info by default).
    static void SetConsoleLevel(LogLevel level);
    // Also append every entry to this file (empty path closes it). False if it cannot be opened.
    static bool SetLogFile(const std::string& path);
};

// Records every entry written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sinkId_;
};

}  // namespace engine
