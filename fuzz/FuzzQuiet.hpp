#pragma once

#include "engine/core/Log.hpp"

namespace splice::fuzz {

// Keeps the fuzzer's output readable: the targets log on every bad input.
inline void QuietLog() {
    static const int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
    (void)sink;
}

}  // namespace splice::fuzz
