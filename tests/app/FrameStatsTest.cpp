/*
 * Checks the arithmetic and the file handling of the frame statistics without starting a game.
 * Hand-made samples go into FrameStats, its summary turns them into spreads through the percentile
 * rules tested first, and Write puts the result on disk as JSON. The expected numbers are worked
 * out by hand from small inputs. Paths that cannot be written must give false and an error text
 * naming the problem.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/FrameStats.hpp"

using splice::app::FrameSample;
using splice::app::FrameStats;
using splice::app::Percentile;
using splice::app::SpreadOf;
using splice::app::StatsMode;

namespace {

// Builds 1 to n in ascending order, which Percentile needs because it takes its input as already
// sorted.
std::vector<double> OneTo(int n) {
    std::vector<double> values;
    for (int i = 1; i <= n; ++i) {
        values.push_back(i);
    }
    return values;
}

// The process id keeps test processes that run at the same time from sharing a file.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("splice-stats-" + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

// The rank is p * (n - 1), counted from zero, and its fraction blends the two neighbours. For {1,
// 2, 4, 9} at 0.95 the rank is 2.85, giving 4 + 0.85 * 5 = 8.25; for 1 to 100 at 0.99 it is 98.01,
// giving 99.01. No values give 0, and a single value is the answer for each p.
TEST(FrameStatsTest, PercentilesInterpolateBetweenTheNearestRanks) {
    struct Case {
        std::vector<double> sorted;
        double p;
        double expected;
    };
    const Case cases[] = {
        {{}, 0.5, 0.0},
        {{7.0}, 0.0, 7.0},
        {{7.0}, 0.5, 7.0},
        {{7.0}, 0.99, 7.0},
        {{1.0, 2.0, 9.0}, 0.5, 2.0},         // odd count: the middle value
        {{1.0, 2.0, 4.0, 9.0}, 0.5, 3.0},    // even count: the mean of the middle two
        {{1.0, 2.0, 4.0, 9.0}, 0.0, 1.0},    // the smallest
        {{1.0, 2.0, 4.0, 9.0}, 1.0, 9.0},    // the largest
        {{1.0, 2.0, 4.0, 9.0}, 0.95, 8.25},  // between the last two
        {OneTo(100), 0.99, 99.01},
        {OneTo(100), 0.95, 95.05},
        {OneTo(100), 0.5, 50.5},
        {OneTo(101), 0.99, 100.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Percentile(c.sorted, c.p), c.expected, 1e-9)
            << c.sorted.size() << " values, p " << c.p;
    }
}

TEST(FrameStatsTest, SpreadSortsItsValuesFirst) {
    // Deliberately out of order: taken unsorted, the middle element would be 4 and not 3. Once
    // sorted, p95 has rank 0.95 * 4 = 3.8, which gives 4.8, and p99 has rank 3.96, which gives
    // 4.96.
    std::vector<double> values = {5.0, 1.0, 4.0, 2.0, 3.0};
    const auto spread = SpreadOf(values);
    EXPECT_EQ(spread.min, 1.0);
    EXPECT_EQ(spread.median, 3.0);
    EXPECT_NEAR(spread.p95, 4.8, 1e-9);
    EXPECT_NEAR(spread.p99, 4.96, 1e-9);
    EXPECT_EQ(spread.max, 5.0);

    // An empty set has no smallest or largest value, so its spread is defined as zeros.
    std::vector<double> none;
    const auto empty = SpreadOf(none);
    EXPECT_EQ(empty.min, 0.0);
    EXPECT_EQ(empty.max, 0.0);
}

TEST(FrameStatsTest, SummaryCountsSlowFramesAndLeavesOutTheFirstFramesMissingGap) {
    FrameStats stats(StatsMode::Offscreen);
    // Room is reserved up front, so adding samples does not reallocate the vector until more than
    // kReservedFrames are stored.
    EXPECT_GE(stats.samples().capacity(), FrameStats::kReservedFrames);
    // The -1 stands for the first frame, which has no frame before it. It must stay out of the
    // wall-time spread, or it would become the minimum and pull the median down.
    const double walls[] = {-1.0, 10.0, 16.7, 16.8, 20.0, 33.4};
    const int draws[] = {4, 8, 6, 2, 10, 6};
    for (int i = 0; i < 6; ++i) {
        FrameSample sample;
        sample.stepCpuMs = i + 1;
        sample.frameWallMs = walls[i];
        sample.drawCalls = draws[i];
        sample.triangles = 100 * draws[i];
        sample.shaderChanges = 1;
        sample.materialChanges = i;
        stats.Add(sample);
    }
    const auto summary = stats.Summary();
    EXPECT_EQ(summary["frames"], 6);
    EXPECT_EQ(summary["mode"], "offscreen");
    EXPECT_NEAR(summary["stepCpuMs"]["min"].get<double>(), 1.0, 1e-6);
    // Six step times from 1 to 6: the median is the mean of 3 and 4.
    EXPECT_NEAR(summary["stepCpuMs"]["median"].get<double>(), 3.5, 1e-6);
    EXPECT_NEAR(summary["stepCpuMs"]["max"].get<double>(), 6.0, 1e-6);
    // The first frame has no gap before it: five gaps, 10 ms the shortest.
    EXPECT_NEAR(summary["frameWallMs"]["min"].get<double>(), 10.0, 1e-4);
    // The middle one of the five real gaps 10, 16.7, 16.8, 20 and 33.4.
    EXPECT_NEAR(summary["frameWallMs"]["median"].get<double>(), 16.8, 1e-4);
    EXPECT_NEAR(summary["frameWallMs"]["max"].get<double>(), 33.4, 1e-4);
    // 16.7 itself is not longer than 16.7.
    EXPECT_EQ(summary["framesOver16_7ms"], 3);
    // Only 33.4 is above this limit, and it is counted in the 16.7 ms figure too, so the two
    // counts overlap.
    EXPECT_EQ(summary["framesOver33_3ms"], 1);
    // Sorted, the draws are 2, 4, 6, 6, 8 and 10, so both middle values are 6. Counters use all
    // six frames, the first one included, unlike the wall times.
    EXPECT_EQ(summary["drawCalls"]["median"], 6.0);
    EXPECT_EQ(summary["drawCalls"]["max"], 10.0);
    EXPECT_EQ(summary["triangles"]["max"], 1000.0);
    EXPECT_EQ(summary["shaderChanges"]["median"], 1.0);
    // The values 0 to 5 have the middle pair 2 and 3, so a counter's median need not be a whole
    // number.
    EXPECT_EQ(summary["materialChanges"]["median"], 2.5);
    EXPECT_EQ(summary["materialChanges"]["max"], 5.0);
    EXPECT_GT(summary["peakResidentBytes"].get<std::uint64_t>(), 0u);
    // Rounded to a tenth: off by at most half of one (9.75 MB shows as 9.8).
    EXPECT_NEAR(summary["peakResidentMB"].get<double>(),
                summary["peakResidentBytes"].get<double>() / (1024.0 * 1024.0), 0.0501);
}

TEST(FrameStatsTest, AnEmptyRunSummarisesToZeros) {
    // A run without frames still reports its spreads, so a reader of the JSON finds the same keys
    // with zeros in them.
    const auto summary = FrameStats(StatsMode::Headless).Summary();
    EXPECT_EQ(summary["frames"], 0);
    EXPECT_EQ(summary["frameWallMs"]["p99"], 0.0);
    EXPECT_EQ(summary["drawCalls"]["max"], 0.0);
    EXPECT_EQ(summary["mode"], "headless");
}

TEST(FrameStatsTest, UnwritablePathsAreNamedAndTheCheckLeavesNothingBehind) {
    std::string error;
    const std::string missing = (TempPath("no-such-dir") / "stats.json").string();
    EXPECT_FALSE(FrameStats::CheckWritable(missing, error));
    EXPECT_NE(error.find("cannot write the stats file '" + missing + "'"), std::string::npos)
        << error;

    // Cleared between the cases so that a message left from the previous one cannot satisfy the
    // next search.
    error.clear();
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(FrameStats::CheckWritable(folder, error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;

    error.clear();
    // Write is called directly, without CheckWritable before it, and has to report the failure by
    // itself.
    EXPECT_FALSE(FrameStats(StatsMode::Headless).Write(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;

    const auto fresh = TempPath("fresh.json");
    // A leftover from an earlier run would make the last check fail even if CheckWritable had
    // created nothing.
    std::filesystem::remove(fresh);
    EXPECT_TRUE(FrameStats::CheckWritable(fresh.string(), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST(FrameStatsTest, WriteReplacesTheFileWithOneJsonObject) {
    const auto file = TempPath("write.json");
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // Write opens the file.
    std::ofstream(file) << "an older, longer text that must not survive the write";
    FrameStats stats(StatsMode::Window);
    stats.Add(FrameSample{});
    std::string error;
    ASSERT_TRUE(stats.Write(file.string(), error)) << error;
    std::ifstream in(file);
    // The parser accepts exactly one JSON value and throws on trailing text, so any remains of the
    // old content would fail the test here.
    const nlohmann::json written = nlohmann::json::parse(in);
    EXPECT_EQ(written["frames"], 1);
    EXPECT_EQ(written["mode"], "window");
    std::filesystem::remove(file);
}
