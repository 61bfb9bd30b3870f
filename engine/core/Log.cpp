/*
 * Sends log entries to their outputs from one shared state, created on first use. Write passes an
 * entry to the log file, then the listeners, then the sinks, and falls back to stderr when there
 * are no sinks. LogCapture is itself a sink, so while one lives that fallback is silent.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct SinkSlot {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkSlot> sinks;
    std::vector<SinkSlot> listeners;
    // Sinks and listeners draw from the same counter, so their ids don't collide. The first id is
    // 1.
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    std::unique_ptr<std::ofstream> file;
};

// A function-local static is built on first call, so static initialisers in other source files can
// already log.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// The views point at string literals, which end in a null; Write relies on that when it passes
// data() to fprintf.
std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string message) {
    LogState& state = State();
    LogEntry entry{level, std::move(message)};
    if (state.file) {
        *state.file << "[" << ToString(level) << "] " << entry.message << '\n';
        // Flushed after each entry so that the lines written so far survive a crash of the
        // program.
        state.file->flush();
    }
    // A listener or sink may remove itself while being called: walk by index and call a copy.
    for (size_t i = 0; i < state.listeners.size(); ++i) {
        const Sink listener = state.listeners[i].sink;
        listener(entry);
    }
    if (state.sinks.empty()) {
        // The level filters only stderr. With Warning set, an Info entry still reaches the file
        // and the listeners.
        if (level >= state.consoleLevel) {
            std::fprintf(stderr, "[%s] %s\n", ToString(level).data(), entry.message.c_str());
        }
        return;
    }
    for (size_t i = 0; i < state.sinks.size(); ++i) {
        state.sinks[i].sink(entry);
    }
}

int Log::AddListener(Sink listener) {
    LogState& state = State();
    int id = state.nextId++;
    state.listeners.push_back({id, std::move(listener)});
    return id;
}

void Log::RemoveListener(int id) {
    std::erase_if(State().listeners, [id](const SinkSlot& slot) { return slot.id == id; });
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

bool Log::SetLogFile(const std::string& path) {
    LogState& state = State();
    // The old file is closed before the new one is tried, so after a failed open nothing is
    // written to a file.
    state.file.reset();
    if (path.empty()) {
        return true;
    }
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) {
        return false;
    }
    state.file = std::move(file);
    return true;
}

// The sink captures `this`, so the object must stay where it is. entries_ is declared before
// sinkId_ and is therefore ready when the sink is added.
LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](const LogEntry& entry) { entries_.push_back(entry); })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

// Matches a case-sensitive substring within one level; an empty text matches any entry of that
// level.
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogEntry& entry : entries_) {
        if (entry.level == level && entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    for (const LogEntry& entry : entries_) {
        count += entry.level == level ? 1 : 0;
    }
    return count;
}

}  // namespace engine
