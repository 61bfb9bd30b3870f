// The race's per-racer path work: one point and one rotation query on a bent segment with a
// position and a rotation modificator, and a whole movement tick of three racers running along
// a two-segment course.
#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "game/runner/PathCurvePosition.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathRotation.hpp"
#include "game/runner/PathSegment.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Builds a segment on an inactive object and activates it last, so activation finds the anchors,
// the modificators and the size already in place. The world owns the object; the returned
// reference is good only as long as it exists.
splice::PathSegment& MakeSegment(engine::World& world, const char* name, bool modificators) {
    engine::GameObject& object = world.CreateGameObject(name);
    object.SetActive(false);
    // The straight distances between the anchors are 20, 25, 40 and about 47, some 132 units
    // before any bending.
    object.AddComponent<engine::PathCreator>()->SetAnchors(
        {{0, 0, 0}, {0, 0, 20}, {15, 0, 40}, {15, 0, 80}, {-10, 0, 120}});
    // Added ahead of the PathSegment, so they are already on the object when the segment component
    // arrives.
    if (modificators) {
        auto* lift = object.AddComponent<splice::PathCurvePosition>();
        lift->curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        object.AddComponent<splice::PathRotation>()->direction = {0.1f, 0.0f, 1.0f};
    }
    auto* segment = object.AddComponent<splice::PathSegment>();
    segment->size = {4.5f, 0.0f};
    object.SetActive(true);
    return *segment;
}

void BM_SegmentPointAndRotationAtDistance(benchmark::State& state) {
    engine::World world;
    splice::PathSegment& segment = MakeSegment(world, "segment", true);
    // Read once, as nothing changes the segment during the loop.
    const float length = segment.GetModifyLength();
    float d = 0.0f;
    for (auto _ : state) {
        // Moves the query along the segment so that successive iterations do not ask for the same
        // point.
        d += 0.37f;
        if (d > length) {
            // Keeps the remainder instead of going back to 0, so each lap samples other distances:
            // with a length of 132, 132.09 becomes 0.09.
            d -= length;
        }
        // One iteration makes both queries, so the reported time is for the pair.
        benchmark::DoNotOptimize(segment.GetPointAtDistance(0.5f, 0.0f, d));
        benchmark::DoNotOptimize(segment.GetRotationAtDistance(d));
    }
}
BENCHMARK(BM_SegmentPointAndRotationAtDistance)->Unit(benchmark::kNanosecond);

// Feeds its movement the same input on every Update. The pointer is not checked, so it must be set
// before the world's first step.
class Runner : public engine::Component {
public:
    splice::PathMovement* movement = nullptr;
    void Update() override { movement->InputDelta(1.0f, 0.0f, 7.0f); }
};

void BM_MovementTickOfThreeRacers(benchmark::State& state) {
    engine::World world;
    splice::PathSegment& first = MakeSegment(world, "first", false);
    splice::PathSegment& second = MakeSegment(world, "second", true);
    // Filled in before UpdateLinks, which is run on the first segment only.
    first.childSegments = {&second};
    first.UpdateLinks(nullptr);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& racer = world.CreateGameObject("racer");
        // The racers start side by side at x = -1, 0 and 1.
        racer.transform().SetPosition({-1.0f + static_cast<float>(i), 0.0f, 0.0f});
        auto* runner = racer.AddComponent<Runner>();
        runner->movement = racer.AddComponent<splice::PathMovement>();
        // Back to the start at the end, so the racers run for ever.
        runner->movement->OnEndSegments.Subscribe(
            [&first](splice::PathMovement& movement, splice::PathSegment&) {
                // Position first, then transition, the same order as at the start. All racers
                // return to one point, not to their own starting x.
                movement.transform()->SetPosition(first.GetPointAtDistance(0.0f, 0.0f, 0.0f));
                movement.DoTransition(first);
            });
        runner->movement->DoTransition(first);
    }
    // An untimed step, so that first-frame work stays out of the measurement.
    world.Step(kFrame);
    for (auto _ : state) {
        world.Step(kFrame);
    }
    benchmark::DoNotOptimize(world.time().frameCount());
}
BENCHMARK(BM_MovementTickOfThreeRacers)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
