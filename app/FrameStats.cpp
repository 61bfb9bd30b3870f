/*
 * Gathers one sample per frame and, at the end of a run, boils them down to spreads and counts
 * written as JSON. Summary copies one figure at a time out of the samples into a shared buffer,
 * which is then sorted to read off the percentiles. CheckWritable lets a caller learn of a bad
 * path before the run, while Write still reports its own failures.
 */
#include "app/FrameStats.hpp"

#include <chrono>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace splice::app {
namespace {

// A frame at exactly 60 Hz takes 16.67 ms, so it stays just under this limit.
constexpr double kOver60HzMs = 16.7;
constexpr double kOver30HzMs = 33.3;

const char* ModeName(StatsMode mode) {
    switch (mode) {
        case StatsMode::Window:
            return "window";
        case StatsMode::Offscreen:
            return "offscreen";
        case StatsMode::Headless:
            break;
    }
    return "headless";
}

// Milliseconds to a tenth of a microsecond: finer digits are clock noise.
double Rounded(double ms) {
    // For example 1.23456 becomes 12345.6, rounds to 12346 and ends as 1.2346.
    return std::round(ms * 1e4) / 1e4;
}

nlohmann::ordered_json SpreadJson(std::vector<double>& values) {
    const Spread s = SpreadOf(values);
    return {{"min", Rounded(s.min)},
            {"median", Rounded(s.median)},
            {"p95", Rounded(s.p95)},
            {"p99", Rounded(s.p99)},
            {"max", Rounded(s.max)}};
}

nlohmann::ordered_json CounterJson(std::vector<double>& values) {
    const Spread s = SpreadOf(values);
    return {{"median", s.median}, {"max", s.max}};
}

// Only meaningful if the caller set errno to 0 before the operation: successful calls need not
// clear it, so an old error could be named.
std::string Reason() {
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

}  // namespace

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0.0;
    }
    // With 11 values and p = 0.95 the rank is 9.5, so the result lies halfway between the values
    // at indexes 9 and 10.
    const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // At p = 1 `below` is already the last index, and the one after it would be past the end.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double t = rank - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * t;
}

Spread SpreadOf(std::vector<double>& values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return {values.front(), Percentile(values, 0.5), Percentile(values, 0.95),
            Percentile(values, 0.99), values.back()};
}

FrameStats::FrameStats(StatsMode mode) : mode_(mode) {
    samples_.reserve(kReservedFrames);
}

namespace {
// A steady clock, so setting the system time during a run does not distort the figures.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
}  // namespace

double FrameStats::MsSinceProcessStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     kProcessStart)
        .count();
}

nlohmann::ordered_json FrameStats::Summary() const {
    std::vector<double> values;
    values.reserve(samples_.size());
    // Empties the shared buffer and lets `field` append to it for each sample. The reference is
    // only good until the next call, so each result must be turned into JSON first; sorting it
    // does no harm to the samples.
    const auto gather = [&](auto field) -> std::vector<double>& {
        values.clear();
        for (const FrameSample& sample : samples_) {
            field(sample);
        }
        return values;
    };

    long over16 = 0;
    long over33 = 0;
    for (const FrameSample& sample : samples_) {
        // The first frame's negative time never counts here. A 40 ms frame counts in both totals.
        over16 += sample.frameWallMs > kOver60HzMs ? 1 : 0;
        over33 += sample.frameWallMs > kOver30HzMs ? 1 : 0;
    }

    nlohmann::ordered_json summary;
    summary["frames"] = samples_.size();
    summary["stepCpuMs"] =
        SpreadJson(gather([&](const FrameSample& s) { values.push_back(s.stepCpuMs); }));
    summary["frameWallMs"] = SpreadJson(gather([&](const FrameSample& s) {
        // Leaves out the first frame, whose -1 would become the minimum: 100 samples give 99 wall
        // times.
        if (s.frameWallMs >= 0.0) {
            values.push_back(s.frameWallMs);
        }
    }));
    summary["framesOver16_7ms"] = over16;
    summary["framesOver33_3ms"] = over33;
    summary["drawCalls"] =
        CounterJson(gather([&](const FrameSample& s) { values.push_back(s.drawCalls); }));
    summary["triangles"] = CounterJson(
        gather([&](const FrameSample& s) { values.push_back(static_cast<double>(s.triangles)); }));
    summary["shaderChanges"] =
        CounterJson(gather([&](const FrameSample& s) { values.push_back(s.shaderChanges); }));
    summary["materialChanges"] =
        CounterJson(gather([&](const FrameSample& s) { values.push_back(s.materialChanges); }));
    const std::uint64_t peak = PeakResidentBytes();
    // In units of 1024 * 1024 bytes, to one decimal: 13000000 bytes give 12.4.
    summary["peakResidentMB"] =
        std::round(static_cast<double>(peak) / (1024.0 * 1024.0) * 10.0) / 10.0;
    summary["peakResidentBytes"] = peak;
    summary["mode"] = ModeName(mode_);
    // A milestone not reached becomes null, so it cannot be mistaken for a time of 0.
    const auto milestone = [](double ms) -> nlohmann::ordered_json {
        return ms >= 0.0 ? nlohmann::ordered_json(std::round(ms * 10.0) / 10.0)
                         : nlohmann::ordered_json(nullptr);
    };
    summary["startup"] = {{"firstFrameMs", milestone(firstFrameMs_)},
                          {"laboratoryMs", milestone(laboratoryMs_)}};
    return summary;
}

bool FrameStats::Write(const std::string& path, std::string& error) const {
    const std::string text = Summary().dump(2) + "\n";
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = fmt::format("cannot write the stats file '{0}': {1}", path, Reason());
        return false;
    }
    out << text;
    // Closing flushes what is still buffered, so a full disk may only show up now; the check has
    // to follow it.
    out.close();
    if (out.fail()) {
        error = fmt::format("cannot write the stats file '{0}': {1}", path, Reason());
        return false;
    }
    return true;
}

bool FrameStats::CheckWritable(const std::string& path, std::string& error) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = fmt::format("cannot write the stats file '{0}': it is a directory", path);
        return false;
    }
    // Must be asked before fopen, which creates a missing file; otherwise the check could not tell
    // its own file from the user's.
    const bool existed = std::filesystem::exists(path, ignored);
    errno = 0;
    // Append mode leaves the contents of an existing file untouched.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        error = fmt::format("cannot write the stats file '{0}': {1}", path, Reason());
        return false;
    }
    std::fclose(file);
    if (!existed) {
        std::filesystem::remove(path, ignored);
    }
    return true;
}

std::uint64_t FrameStats::PeakResidentBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss < 0) {
        return 0;
    }
#if defined(__APPLE__)
    return static_cast<std::uint64_t>(usage.ru_maxrss);  // bytes there
#else
    return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024u;  // kilobytes
#endif
}

}  // namespace splice::app
