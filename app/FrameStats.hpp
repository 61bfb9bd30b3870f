#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace splice::app {

// The value at fraction `p` (0..1) of `sorted` (ascending), interpolated linearly between the
// two nearest ranks: rank p * (n - 1), so p = 0.5 of an even count is the mean of the middle
// two and p = 1 is the largest. 0 for no values.
double Percentile(const std::vector<double>& sorted, double p);

// min, median, p95, p99 and max of `values` (any order; sorted in place). All 0 when empty.
struct Spread {
    double min = 0.0;
    double median = 0.0;
    double p95 = 0.0;
    double p99 = 0.0;
    double max = 0.0;
};
Spread SpreadOf(std::vector<double>& values);

// Where the frames were shown, for the report: a window on a real display, a window on SDL's
// offscreen driver, or no window at all.
enum class StatsMode { Window, Offscreen, Headless };

// One frame's figures: the CPU time of the world's step, the wall time since the previous
// frame began (negative for the first frame, which has none) and the renderer's counters.
struct FrameSample {
    double stepCpuMs = 0.0;
    double frameWallMs = -1.0;
    std::int32_t drawCalls = 0;
    std::int32_t shaderChanges = 0;
    std::int32_t materialChanges = 0;
    std::int64_t triangles = 0;
};

// Collects one sample per frame for --stats and writes the summary as one JSON object when the
// run ends. The sample buffer is reserved up front for about eighteen minutes at 60 fps, so a
// frame only appends; a longer run grows it geometrically.
class FrameStats {
public:
    static constexpr std::size_t kReservedFrames = std::size_t{1} << 16;

    explicit FrameStats(StatsMode mode);

    void Add(const FrameSample& sample) { samples_.push_back(sample); }
    std::size_t frames() const { return samples_.size(); }
    const std::vector<FrameSample>& samples() const { return samples_; }

    // The summary: frames, stepCpuMs and frameWallMs spreads, the frames whose wall time passed
    // 16.7 ms and 33.3 ms, the median and max of the draw counters, the peak resident memory
    // and the mode.
    nlohmann::ordered_json Summary() const;

    // Writes Summary() to `path`, replacing what was there; false with `error` naming the file
    // and the reason when it cannot be written completely.
    bool Write(const std::string& path, std::string& error) const;

    // Whether `path` can be written (opened for appending; a file made by the check is removed
    // again); false with `error` naming the file and the reason.
    static bool CheckWritable(const std::string& path, std::string& error);

    // The process's peak resident memory in bytes (0 where the system does not say).
    static std::uint64_t PeakResidentBytes();

    // Milliseconds since the process started running its code (static initialisation).
    static double MsSinceProcessStart();
    // Start-up milestones for the summary's "startup": the first frame shown and the first
    // frame of a laboratory a player can use (a flask to tap). Negative: not reached.
    void NoteFirstFrame(double ms) { firstFrameMs_ = ms; }
    void NoteLaboratory(double ms) { laboratoryMs_ = ms; }
    bool startupNoted() const { return firstFrameMs_ >= 0.0 && laboratoryMs_ >= 0.0; }
    bool firstFrameNoted() const { return firstFrameMs_ >= 0.0; }

private:
    double firstFrameMs_ = -1.0;
    double laboratoryMs_ = -1.0;
    StatsMode mode_;
    std::vector<FrameSample> samples_;
};

}  // namespace splice::app
