/*
 * Measures the time from construction to the first Dispose and writes it as one log line. The
 * destructor goes through Dispose as well, and disposed_ ensures that a scope logs once.
 */
#include "game/devtools/DebugTime.hpp"

#include <fmt/format.h>

#include "engine/core/Log.hpp"

namespace splice {

DebugTime::DebugTime(std::string message, TypeMessage typeMessage)
    : message(std::move(message)),
      typeMessage(typeMessage),
      start_(std::chrono::steady_clock::now()) {}

DebugTime::~DebugTime() {
    Dispose();
}

void DebugTime::Dispose() {
    if (disposed_) {
        return;
    }
    disposed_ = true;
    // steady_clock never runs backwards, so changing the system time cannot distort the result.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    start_ = std::chrono::steady_clock::now();
    // Milliseconds are the grain worth reading in a log of load and check times.
    const std::string line = fmt::format("{0}: {1:.3f} s", message, seconds);
    // An elapsed 1.23456 s reads "1.235 s" at whichever level is chosen. A value outside the enum
    // is logged as Info.
    switch (typeMessage) {
        case TypeMessage::Error:
            engine::Log::Write(engine::LogLevel::Error, line);
            break;
        case TypeMessage::Waring:
            engine::Log::Write(engine::LogLevel::Warning, line);
            break;
        case TypeMessage::Message:
        default:
            engine::Log::Write(engine::LogLevel::Info, line);
            break;
    }
}

}  // namespace splice
