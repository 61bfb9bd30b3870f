/*
 * Writes each analytics entry as one line of JSON to the engine log, to an appended file and to a
 * bounded list in memory. A file failure ends only the file output.
 */
#include "game/publisher/AnalyticsLog.hpp"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/storage/FileWriteHook.hpp"

namespace splice {

AnalyticsLog::AnalyticsLog(const std::filesystem::path& folder) {
    // With an empty folder the file is never opened, and Write skips it without an error.
    if (folder.empty()) {
        return;
    }
    path_ = folder / kFileName;
    file_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!file_) {
        Fail(std::strerror(errno));
    }
}

void AnalyticsLog::Write(const nlohmann::ordered_json& entry) {
    std::string line = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    engine::Log::Info("Analytics: {0}", line);
    if (file_.is_open()) {
        if (const int simulated = engine::SimulatedWriteError(); simulated != 0) {
            Fail(std::strerror(simulated));
        } else {
            // Cleared first because a stream can fail without setting errno, and a stale value
            // would give a false reason.
            errno = 0;
            file_ << line << '\n';
            file_.flush();
            if (!file_) {
                Fail(errno != 0 ? std::strerror(errno) : "the write failed");
            } else {
                engine::NotifyFileWritten(path_);
            }
        }
    }
    lines_.push_back(std::move(line));
    if (lines_.size() > kKeptLines) {
        lines_.pop_front();
    }
}

void AnalyticsLog::Fail(const std::string& reason) {
    engine::Log::Error("Analytics: {0} cannot be written ({1}); analytics go to the log only",
                       path_.string(), reason);
    // Closing makes is_open() false, so later writes skip the file and the error is not repeated
    // for each entry.
    file_.close();
}

}  // namespace splice
