// How the CPU cost of one headless race frame (the whole World step: physics, racers, bots,
// camera, interface) grows with the field and with the course. Every row starts the whole game
// on a fresh data folder, plays the laboratory with the self-play (finger events only) and
// times the first kTimedFrames frames of the race that follows, on
//   BM_RaceFrame/racers:N/laps:1    the longest shipped runner course, N racers
//   BM_RaceFrame/racers:N/laps:11   the same course ten times as long: its segments between the
//                                   start and the finish laid end to end eleven times (scenery
//                                   included), built here from the shipped template
// The racers are the game's own: the start segment's PathStart makes one bot per entry of its
// botSpotsOffset (random morphs, a nickname label, the bot AI), so only that list is changed.
//
// Counters: cpu_us_per_frame (the median frame's CPU time on this thread), wall_us_per_frame
// (the median frame's wall time), cpu_us_per_racer, vs_fewest (this row over the same
// course's 3-racer row; linear growth is racers/3), vs_shipped (this row over the shipped
// course with as many racers; flat is 1.0), course_length and segments (along the first
// branch), racers (as registered with the level), build_ms (the slowest frame before the race
// runs: the one that builds the course) and teardown_ms (ending the game, mostly the course's
// teardown). A table of every row is printed at the end:
// with --benchmark_repetitions=N (each repetition plays a fresh game) it gives the min, median
// and max over the repetitions, and the ratios of the medians.
#include "SelfPlayGame.hpp"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/math/Quaternions.hpp"
#include "game/flow/LaunchRunnerCommand.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/PathSplit.hpp"
#include "game/runner/PathStart.hpp"

using namespace splice;
using benchgame::Game;
using nlohmann::json;

namespace {

constexpr int kTimedFrames = 1500;  // 25 s of race: well inside the shipped course's race
constexpr int kFewestRacers = 3;

// ---- the course template, read and stretched as JSON ----

bool HasComponent(const json& object, std::string_view type) {
    if (!object.contains("components")) {
        return false;
    }
    for (const json& component : object["components"]) {
        if (component.value("type", "") == type) {
            return true;
        }
    }
    return false;
}

json* FindComponent(json& object, std::string_view type) {
    if (!object.contains("components")) {
        return nullptr;
    }
    for (json& component : object["components"]) {
        if (component.value("type", "") == type) {
            return &component;
        }
    }
    return nullptr;
}

// The polyline length of a segment object's anchors (a close lower bound of the curve).
float AnchorLength(const json& object) {
    if (!object.contains("components")) {
        return 0.0f;
    }
    float length = 0.0f;
    for (const json& component : object["components"]) {
        if (component.value("type", "") != "PathCreator") {
            continue;
        }
        const json& anchors = component["fields"]["anchors"];
        for (size_t i = 1; i < anchors.size(); ++i) {
            const glm::vec3 a(anchors[i - 1][0].get<float>(), anchors[i - 1][1].get<float>(),
                              anchors[i - 1][2].get<float>());
            const glm::vec3 b(anchors[i][0].get<float>(), anchors[i][1].get<float>(),
                              anchors[i][2].get<float>());
            length += glm::distance(a, b);
        }
    }
    return length;
}

bool IsFinish(const json& object) {
    return object.value("name", "") == "Finish";
}

// A runner course with one start and one finish at its root, as the stretching expects.
bool IsStretchable(const json& root) {
    if (!root.contains("children")) {
        return false;
    }
    int starts = 0;
    int finishes = 0;
    for (const json& child : root["children"]) {
        starts += HasComponent(child, "PathStart") ? 1 : 0;
        finishes += IsFinish(child) ? 1 : 0;
    }
    return starts == 1 && finishes == 1;
}

// The longest shipped course (summed segment length) among the levels' runner templates.
const engine::Template* LongestCourse(engine::AssetDatabase& database) {
    const engine::Template* longest = nullptr;
    float longestLength = 0.0f;
    for (LevelData* data : database.FindAll<LevelData>()) {
        const engine::Template* course = data->levelTemplate.Get();
        if (!course) {
            continue;
        }
        const auto root = course->root();
        if (!IsStretchable(*root)) {
            continue;
        }
        float length = 0.0f;
        for (const json& child : (*root)["children"]) {
            length += HasComponent(child, "PathSegment") ? AnchorLength(child) : 0.0f;
        }
        if (length > longestLength) {
            longestLength = length;
            longest = course;
        }
    }
    return longest;
}

void CollectIds(const json& node, std::set<std::string>& ids) {
    if (node.is_object()) {
        if (node.contains("id") && node["id"].is_string()) {
            ids.insert(node["id"].get<std::string>());
        }
        for (const auto& item : node.items()) {
            CollectIds(item.value(), ids);
        }
    } else if (node.is_array()) {
        for (const json& item : node) {
            CollectIds(item, ids);
        }
    }
}

// Renames the ids of `ids` (declarations and {"ref"} uses) with `suffix`, and points refs to
// `redirectFrom` at `redirectTo` instead (when the latter is not empty).
void Rename(json& node, const std::set<std::string>& ids, const std::string& suffix,
            const std::string& redirectFrom, const std::string& redirectTo) {
    if (node.is_object()) {
        for (const char* key : {"id", "ref"}) {
            if (!node.contains(key) || !node[key].is_string()) {
                continue;
            }
            const std::string value = node[key].get<std::string>();
            if (ids.count(value) != 0) {
                node[key] = value + suffix;
            } else if (std::string_view(key) == "ref" && value == redirectFrom &&
                       !redirectTo.empty()) {
                node[key] = redirectTo;
            }
        }
        for (auto& item : node.items()) {
            Rename(item.value(), ids, suffix, redirectFrom, redirectTo);
        }
    } else if (node.is_array()) {
        for (json& item : node) {
            Rename(item, ids, suffix, redirectFrom, redirectTo);
        }
    }
}

struct Pose {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about +Y

    glm::vec3 Turn(const glm::vec3& v) const {
        return engine::Quaternions::Euler(0.0f, yaw, 0.0f) * v;
    }
};

bool ReadPose(const json& object, Pose& pose) {
    const json position = object.value("position", json::array({0, 0, 0}));
    const json rotation = object.value("rotation", json::array({0, 0, 0}));
    if (position.size() != 3 || rotation.size() != 3 || rotation[0].get<float>() != 0.0f ||
        rotation[2].get<float>() != 0.0f) {
        return false;
    }
    pose.position = {position[0].get<float>(), position[1].get<float>(), position[2].get<float>()};
    pose.yaw = rotation[1].get<float>();
    return true;
}

std::string FirstChildRef(const json& segment) {
    const json* fields = nullptr;
    for (const json& component : segment["components"]) {
        if (component.value("type", "") == "PathSegment") {
            fields = &component["fields"];
        }
    }
    if (!fields || !fields->contains("childSegments") || (*fields)["childSegments"].empty()) {
        return {};
    }
    return (*fields)["childSegments"][0].value("ref", "");
}

// The course with `racers` racers (the player and racers - 1 bots spread across the lane) and
// its segments between the start and the finish laid `laps` times end to end: each copy is
// turned and moved so that it begins where the previous one ended, its ids renamed, its last
// segments leading to the next copy's first; the finish follows the last copy.
json StretchedCourse(const json& source, int laps, int racers, std::string& error) {
    json root = source;
    json start;
    json finish;
    json repeated = json::array();
    json kept = json::array();
    for (const json& child : source["children"]) {
        if (HasComponent(child, "PathStart")) {
            start = child;
        } else if (IsFinish(child)) {
            finish = child;
        } else if (HasComponent(child, "PathSegment") || child.value("name", "") == "Scenery") {
            repeated.push_back(child);
        } else {
            kept.push_back(child);
        }
    }
    json& spots = (*FindComponent(start, "PathStart"))["fields"]["botSpotsOffset"];
    spots = json::array();
    for (int i = 0; i < racers - 1; ++i) {
        spots.push_back(0.1f +
                        0.8f * (static_cast<float>(i) + 0.5f) / static_cast<float>(racers - 1));
    }

    const std::string firstId = FirstChildRef(start);
    const std::string finishId = finish.value("id", "");
    Pose first;
    Pose end;
    bool found = false;
    for (const json& child : repeated) {
        if (child.value("id", "") == firstId) {
            found = ReadPose(child, first);
        }
    }
    if (!found || !ReadPose(finish, end) || finishId.empty()) {
        error = "the course's first segment or its finish has no plain pose or id";
        return {};
    }
    // One lap's move: the pose that takes the first segment's start to the finish's.
    const float turn = end.yaw - first.yaw;
    const Pose turnOnly{glm::vec3(0.0f), turn};
    const glm::vec3 shift = end.position - turnOnly.Turn(first.position);

    std::set<std::string> ids;
    CollectIds(repeated, ids);
    json children = json::array({start});
    Pose lap;
    for (int k = 0; k < laps; ++k) {
        json copy = repeated;
        const bool last = k == laps - 1;
        const std::string suffix = k == 0 ? "" : "~" + std::to_string(k);
        const std::string next = last ? "" : firstId + "~" + std::to_string(k + 1);
        Rename(copy, ids, suffix, finishId, next);
        if (last) {
            copy.push_back(finish);
        }
        children.push_back({{"name", "Lap" + std::to_string(k + 1)},
                            {"position", {lap.position.x, lap.position.y, lap.position.z}},
                            {"rotation", {0.0f, lap.yaw, 0.0f}},
                            {"children", std::move(copy)}});
        lap.position = turnOnly.Turn(lap.position) + shift;
        lap.yaw += turn;
    }
    for (const json& child : kept) {
        children.push_back(child);
    }
    root["children"] = std::move(children);
    return root;
}

// ---- the race ----

LaunchRunnerCommand* RunningRace(engine::World& world) {
    auto* command = world.FindObjectOfType<LaunchRunnerCommand>();
    return command && command->initialized && command->activeLevel ? command : nullptr;
}

struct CourseWalk {
    float length = 0.0f;
    int segments = 0;
    float worstGap = 0.0f;  // the widest step from one segment's end to the next one's start
};

// Along the first branch at every fork, from the start to the end.
CourseWalk WalkCourse(Level& level) {
    CourseWalk walk;
    auto* start = level.GetComponentInChildren<PathStart>();
    std::vector<PathSplit*> splits = level.gameObject()->GetComponentsInChildren<PathSplit>();
    PathSegment* segment = start ? start->Path() : nullptr;
    while (segment && walk.segments < 10000) {
        const float length = segment->GetModifyLength();
        walk.length += length;
        ++walk.segments;
        PathSegment* next = nullptr;
        for (PathSplit* split : splits) {
            if (split->enterPath.Get() == segment && !split->exitPaths.empty()) {
                next = split->exitPaths.front().Get();
            }
        }
        if (!next && !segment->childSegments.empty()) {
            next = segment->childSegments.front().Get();
        }
        if (next) {
            const float gap = glm::distance(segment->GetPointAtDistance(0.5f, 0.0f, length),
                                            next->GetPointAtDistance(0.5f, 0.0f, 0.0f));
            walk.worstGap = std::max(walk.worstGap, gap);
        }
        segment = next;
    }
    return walk;
}

// The median frame: a frame the shared machine took the core from counts as one slow frame,
// not as its whole delay.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double ThreadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
}

// The bench's course templates outlive every game that uses them.
std::vector<std::unique_ptr<engine::Template>> gCourses;

struct Row {
    int racers = 0;
    int laps = 0;
    double cpuUs = 0.0;
    double wallUs = 0.0;
    float length = 0.0f;
    int segments = 0;
    double buildMs = 0.0;
    double teardownMs = 0.0;
};
std::map<std::pair<int, int>, std::vector<Row>> gRuns;  // by (laps, racers)

// The median run's CPU time of a row so far; 0 when it has not run.
double MedianCpu(int laps, int racers) {
    const auto found = gRuns.find({laps, racers});
    if (found == gRuns.end()) {
        return 0.0;
    }
    std::vector<double> cpu;
    for (const Row& row : found->second) {
        cpu.push_back(row.cpuUs);
    }
    return Median(cpu);
}

void BM_RaceFrame(benchmark::State& state) {
    const int racers = static_cast<int>(state.range(0));
    const int laps = static_cast<int>(state.range(1));
    std::string error;
    std::unique_ptr<Game> game = benchgame::StartGame(true, "splice-scale-bench", "", error);
    if (!game) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The level system comes up with the main scene's first frames.
    const auto levels = [](engine::World&) {
        return Runtime::Instance() && Runtime::Instance()->LevelSystem() &&
               Runtime::Instance()->LevelSystem()->CurrentLevelData();
    };
    if (!benchgame::PlayUntil(*game, levels, "level system", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    LevelData* data = Runtime::Instance()->LevelSystem()->CurrentLevelData();
    engine::AssetDatabase* database = engine::AssetDatabase::Current();
    const engine::Template* shipped = database ? LongestCourse(*database) : nullptr;
    if (!shipped) {
        state.SkipWithError("no runner course with one start and one finish");
        return;
    }
    json stretched = StretchedCourse(*shipped->root(), laps, racers, error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    gCourses.push_back(std::make_unique<engine::Template>(
        shipped->name() + "x" + std::to_string(laps), shipped->file(), shipped->jsonPath(),
        std::move(stretched)));
    data->levelTemplate = gCourses.back().get();
    state.SetLabel(shipped->name());

    // The course is built within one of these frames: the slowest of them is its build.
    double buildMs = 0.0;
    for (int i = 0; i < 60 * 600 && !RunningRace(game->session->world()); ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchgame::PlayFrame(*game);
        buildMs = std::max(buildMs, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    if (!RunningRace(game->session->world())) {
        state.SkipWithError(
            ("no race within ten minutes of play (self-play: " + game->player->Status() + ")")
                .c_str());
        return;
    }
    Level& level = *RunningRace(game->session->world())->activeLevel;
    const CourseWalk walk = WalkCourse(level);
    if (walk.worstGap > 0.5f) {
        state.SkipWithError(
            ("the course has a gap of " + std::to_string(walk.worstGap) + " between segments")
                .c_str());
        return;
    }

    std::vector<double> cpuFrames;
    std::vector<double> wallFrames;
    cpuFrames.reserve(kTimedFrames);
    wallFrames.reserve(kTimedFrames);
    for (auto _ : state) {
        const double cpuStart = ThreadCpuMicroseconds();
        const auto wallStart = std::chrono::steady_clock::now();
        game->session->Frame();
        wallFrames.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart)
                .count());
        cpuFrames.push_back(ThreadCpuMicroseconds() - cpuStart);
        state.PauseTiming();
        game->player->Update();
        if (!RunningRace(game->session->world())) {
            state.SkipWithError("the race ended before the timed frames did");
            break;
        }
        state.ResumeTiming();
    }
    const int registered = static_cast<int>(level.Controllers().size());
    // Tearing the game down is mostly tearing the course down.
    const auto teardownStart = std::chrono::steady_clock::now();
    game.reset();
    const double teardownMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - teardownStart)
            .count();
    Row row{racers,      laps,          Median(cpuFrames), Median(wallFrames),
            walk.length, walk.segments, buildMs,           teardownMs};
    gRuns[{laps, racers}].push_back(row);
    state.counters["racers"] = registered;
    state.counters["course_length"] = walk.length;
    state.counters["segments"] = walk.segments;
    state.counters["cpu_us_per_frame"] = row.cpuUs;
    state.counters["wall_us_per_frame"] = row.wallUs;
    state.counters["cpu_us_per_racer"] = row.cpuUs / std::max(registered, 1);
    state.counters["build_ms"] = buildMs;
    state.counters["teardown_ms"] = teardownMs;
    if (const double fewest = MedianCpu(laps, kFewestRacers); fewest > 0.0) {
        state.counters["vs_fewest"] = row.cpuUs / fewest;
    }
    if (const double shippedCpu = MedianCpu(1, racers); shippedCpu > 0.0) {
        state.counters["vs_shipped"] = row.cpuUs / shippedCpu;
    }
    if (registered != racers) {
        state.SkipWithError(("the level registered " + std::to_string(registered) +
                             " racers, not " + std::to_string(racers))
                                .c_str());
    }
}

void PrintTable() {
    if (gRuns.empty()) {
        return;
    }
    std::printf("\n%-5s %-6s %7s %8s %4s %9s %9s %9s %9s %9s %10s %9s %9s\n", "laps", "racers",
                "length", "segments", "runs", "cpu_min", "cpu_med", "cpu_max", "us/racer",
                "vs_fewest", "vs_shipped", "build_ms", "down_ms");
    for (const auto& [key, runs] : gRuns) {
        const auto [laps, racers] = key;
        double low = runs.front().cpuUs;
        double high = low;
        for (const Row& row : runs) {
            low = std::min(low, row.cpuUs);
            high = std::max(high, row.cpuUs);
        }
        std::vector<double> builds;
        std::vector<double> teardowns;
        for (const Row& row : runs) {
            builds.push_back(row.buildMs);
            teardowns.push_back(row.teardownMs);
        }
        const double median = MedianCpu(laps, racers);
        const double fewest = MedianCpu(laps, kFewestRacers);
        const double shippedCpu = MedianCpu(1, racers);
        std::printf("%-5d %-6d %7.0f %8d %4zu %9.1f %9.1f %9.1f %9.1f %9.2f %10.2f %9.1f %9.1f\n",
                    laps, racers, runs.front().length, runs.front().segments, runs.size(), low,
                    median, high, median / racers, fewest > 0.0 ? median / fewest : 0.0,
                    shippedCpu > 0.0 ? median / shippedCpu : 0.0, Median(builds),
                    Median(teardowns));
    }
}

}  // namespace

BENCHMARK(BM_RaceFrame)
    ->ArgNames({"racers", "laps"})
    ->ArgsProduct({{3, 10, 30}, {1, 11}})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    benchmark::Shutdown();
    return 0;
}
