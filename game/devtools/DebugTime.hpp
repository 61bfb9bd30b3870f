#pragma once

#include <chrono>
#include <string>

namespace splice {

// A timing scope: construction starts a stopwatch, destruction (or Dispose) logs
// "<message>: <seconds> s" with the elapsed wall-clock seconds, at the level of `typeMessage`,
// and resets the stopwatch. It times one-off costs (loading content, building a level); game
// logic never reads it.
//
//   { DebugTime timing("Level load"); LoadLevel(); }   // "Level load: 0.0123 s"
class DebugTime {
public:
    enum class TypeMessage { Message = 0, Error = 1, Waring = 2 };

    explicit DebugTime(std::string message, TypeMessage typeMessage = TypeMessage::Message);
    ~DebugTime();
    DebugTime(const DebugTime&) = delete;
    DebugTime& operator=(const DebugTime&) = delete;

    // Logs now; the destructor then logs nothing more. A second call does nothing.
    void Dispose();

private:
    std::string message;
    TypeMessage typeMessage;
    std::chrono::steady_clock::time_point start_;
    bool disposed_ = false;
};

}  // namespace splice
