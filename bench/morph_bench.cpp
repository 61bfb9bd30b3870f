// Applying morphs to a dummy: an instant AddOrReplaceMorph (what the runner does for every
// racer), and one laboratory container add run to completion (withdraw 1 s, grow 1 s) by
// stepping the world at 60 frames per second. Both report microseconds per operation.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/GameTypes.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyContainer.hpp"
#include "game/dummy/MorphSystem.hpp"

namespace {

// The world's fixed frame time and the step passed to it are this one constant, so they cannot
// disagree. A phase of 1 s takes about 60 steps.
constexpr float kFrame = 1.0f / 60.0f;

// A dummy with a small skeleton and four morphs with scale, attach and bone-bind parts.
const char* kContent = R"({
  "assets": [
    {"type": "PropertyData", "name": "SwimSpeed"},
    {"type": "MorphsDatabase", "name": "Morphs", "fields": {"datas": [
        "HumanBody", "HumanHead", "HumanLegs", "FrogLegs", "RoboLegs"]}},
    {"type": "DatabaseCollection", "name": "Databases", "fields": {"databases": ["Morphs"]}},
    {"type": "MorphData", "name": "HumanBody", "fields": {"target": 0, "morph": "Body"}},
    {"type": "MorphData", "name": "HumanHead", "fields": {"target": 1, "morph": "Head"}},
    {"type": "MorphData", "name": "HumanLegs", "fields": {"target": 3, "morph": "Legs"}},
    {"type": "MorphData", "name": "FrogLegs", "fields": {"target": 3, "morph": "Legs",
        "properties": [{"linkProperty": "SwimSpeed", "value": 2}]}},
    {"type": "MorphData", "name": "RoboLegs", "fields": {"target": 3, "morph": "Legs",
        "properties": [{"linkProperty": "SwimSpeed", "value": 3}]}}
  ],
  "templates": [
    {"name": "Dummy", "root": {"name": "dummy", "components": [{"type": "Dummy"}],
      "children": [{"name": "hips_joint", "children": [
        {"name": "l_knee_joint", "children": [{"name": "l_foot_joint"}]},
        {"name": "r_knee_joint", "children": [{"name": "r_foot_joint"}]},
        {"name": "spine_joint", "children": [{"name": "head_joint"}]}]}]}},
    {"name": "Body", "root": {"name": "body",
      "components": [{"type": "MorphObject"},
                     {"type": "MorphScale", "fields": {"morphs": [{"roots": [{"ref": "t"}]}]}}],
      "children": [{"name": "torso", "id": "t"}]}},
    {"name": "Head", "root": {"name": "head", "components": [{"type": "MorphObject"}],
      "children": [{"name": "skull", "components": [{"type": "MorphSocket",
                                                      "fields": {"type": 3}}]}]}},
    {"name": "Legs", "root": {"name": "legs",
      "components": [
        {"type": "MorphObject"},
        {"type": "MorphScale", "fields": {"morphs": [{"roots": [{"ref": "l"}, {"ref": "r"}]}]}},
        {"type": "MorphBind", "fields": {"binds": [
            {"isRoot": true, "bone": {"ref": "l"}, "bindBoneName": "l_knee_joint"},
            {"isRoot": true, "bone": {"ref": "r"}, "bindBoneName": "r_knee_joint"}]}},
        {"type": "MorphAttach", "fields": {"binds": [
            {"bone": {"ref": "band"}, "target": 3, "localPosition": [0, 0.2, 0]}]}}],
      "children": [{"name": "l_leg", "id": "l"}, {"name": "r_leg", "id": "r"},
                   {"name": "band", "id": "band"}]}}
  ]
})";

// Loads kContent into its own asset database and sets up a world with the components that morphs
// need. Members are destroyed in reverse order, so the world goes before the assets its components
// point to; keep assets declared above world. The plain pointers are borrowed from those two and
// own nothing.
class MorphBench {
public:
    // The order matters: types are registered before the document that names them is loaded,
    // references are resolved once all its assets are in, and only then are assets looked up by
    // name and handed to components.
    MorphBench() {
        splice::RegisterGameTypes();
        engine::ContentReport report;
        assets.LoadDocument(nlohmann::json::parse(kContent), "bench/morphs.json", report);
        assets.ResolveAssets(report);
        // A load error does not stop construction, and only the first one is logged. The
        // benchmarks notice the failure themselves by testing the dummy and the two records for
        // null before they time anything.
        if (!report.ok()) {
            engine::Log::Error("{0}", report.errors()[0].ToString());
        }
        // This pointer is shared by the whole process, so two MorphBench objects must not be alive
        // at once: the second would replace the first's database, and whichever is destroyed first
        // would clear it for both.
        engine::AssetDatabase::SetCurrent(&assets);
        // The names looked up here and below must match the "name" entries in kContent.
        morphs = assets.Find<splice::MorphsDatabase>("Morphs");
        world.CreateGameObject("Database").AddComponent<splice::Database>()->databaseCollection =
            assets.Find<splice::DatabaseCollection>("Databases");
        system = world.CreateGameObject("MorphSystem").AddComponent<splice::MorphSystem>();
        // Has to be set before CreateDummy is called or a DummyContainer is built on this system.
        system->dummyTemplate = assets.FindTemplate("Dummy");
        frog = assets.Find<splice::MorphData>("FrogLegs");
        robo = assets.Find<splice::MorphData>("RoboLegs");
    }
    // Runs before the members are destroyed, so the shared pointer never refers to a dead
    // database. It also means the world is torn down with no current database.
    ~MorphBench() { engine::AssetDatabase::SetCurrent(nullptr); }

    engine::AssetDatabase assets;
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = kFrame}};
    splice::MorphsDatabase* morphs = nullptr;
    splice::MorphSystem* system = nullptr;
    // Both records have target 3 in kContent, so applying one after the other is a replacement on
    // the same body part. They stay null if their asset was not found.
    splice::MorphData* frog = nullptr;
    splice::MorphData* robo = nullptr;
};

// Times the AddOrReplaceMorph call alone, with a duration of 0. The dummy is created once and
// keeps its state between iterations, so after the first call each one replaces the legs applied
// by the call before.
void BM_AddOrReplaceMorphInstant(benchmark::State& state) {
    MorphBench bench;
    splice::Dummy* dummy = bench.system->CreateDummy();
    if (!dummy || !bench.frog || !bench.robo) {
        state.SkipWithError("the bench content did not load");
        return;
    }
    std::int64_t applied = 0;
    for (auto _ : state) {
        // Even counts take the frog legs and odd ones the robo legs: 0 frog, 1 robo, 2 frog. The
        // same record is never applied twice running, which keeps each iteration a real change.
        splice::MorphData& record = (applied & 1) ? *bench.robo : *bench.frog;
        benchmark::DoNotOptimize(bench.system->AddOrReplaceMorph(*dummy, record, 0.0f));
        ++applied;
        // One application per frame, as racers are set up: the replaced morph is destroyed at
        // the frame's end and the 0.3 s attach tweens play out (kept out of the timing).
        state.PauseTiming();
        // One step suffices for the removal of the old morph, but 0.3 s of tween spans about 18
        // steps, so tweens of earlier iterations are still running when the next morph is applied.
        bench.world.Step(kFrame);
        state.ResumeTiming();
    }
    // Seconds per operation, shown with an SI prefix (20u = 20 microseconds).
    state.counters["per_op"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddOrReplaceMorphInstant)->Unit(benchmark::kMicrosecond);

// Unlike the instant case, the world's steps are part of the timing here, because the add only
// advances as the world does. The result therefore covers the AddMorph call and every frame until
// the container is idle again.
void BM_ContainerAddTweenedToCompletion(benchmark::State& state) {
    MorphBench bench;
    // Declared after bench, so it is destroyed first, while the system and the database it was
    // given still exist.
    splice::DummyContainer container(bench.system, bench.morphs);
    if (!container.Dummy() || !bench.frog || !bench.robo) {
        state.SkipWithError("the bench content did not load");
        return;
    }
    std::int64_t adds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        splice::MorphData& record = (adds & 1) ? *bench.robo : *bench.frog;
        // A refusal has to leave the loop by break, since SkipWithError only marks the run as
        // failed and does not end a range-based loop.
        if (!container.AddMorph(record)) {
            state.SkipWithError("the container refused an add");
            break;
        }
        // Waits for the container to go idle, so that the next add starts from a finished one.
        // There is no frame limit: a process that never returned to None would hang the benchmark.
        while (container.Process() != splice::DummyContainerProcess::None) {
            bench.world.Step(kFrame);
            ++frames;
        }
        ++adds;
    }
    // Seconds per operation, shown with an SI prefix (20u = 20 microseconds).
    state.counters["per_op"] = benchmark::Counter(
        1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // For example, 242 frames over 2 adds give 121. The test for zero covers a refusal of the very
    // first add, after which this line still runs.
    state.counters["frames_per_op"] =
        adds ? static_cast<double>(frames) / static_cast<double>(adds) : 0.0;
    // Called by hand while the world and the morph system are still alive.
    container.Dispose();
}
BENCHMARK(BM_ContainerAddTweenedToCompletion)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
