// A race frame of three racers driven by their controllers: the behaviour stack's active run,
// the speed from the segment's ability and a morph modifier, the body's tilt and the path
// movement, on a two-segment course the racers run round for ever.
#include <benchmark/benchmark.h>

#include "engine/core/World.hpp"
#include "engine/path/PathCreator.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/dummy/PropertyLinkModifier.hpp"
#include "game/flow/Level.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSegment.hpp"
#include "game/runner/behaviours/RoadBehaviour.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Same pattern as a scene load: the object is configured while inactive and activated once
// complete. No modificators are added, so the path itself stays plain.
splice::PathSegment& MakeSegment(engine::World& world, const char* name) {
    engine::GameObject& object = world.CreateGameObject(name);
    object.SetActive(false);
    object.AddComponent<engine::PathCreator>()->SetAnchors(
        {{0, 0, 0}, {0, 0, 20}, {15, 0, 40}, {15, 0, 80}, {-10, 0, 120}});
    auto* segment = object.AddComponent<splice::PathSegment>();
    segment->size = {4.5f, 0.0f};
    object.SetActive(true);
    return *segment;
}

// Builds the course, the speed property, the behaviour and the modifier directly in code, with no
// asset database. The segments and the bodies hold pointers to these locals, so they have to stay
// in place while the world is stepped.
void BM_RaceFrameOfThreeRacers(benchmark::State& state) {
    engine::World world;
    splice::PropertyData speed;
    speed.defaultValue.value = 7.0f;
    splice::RoadBehaviour run;
    splice::PropertyLinkModifier legs;
    // The modifier is tied to the same property that the segments use below. Linked to another
    // one, it would have no bearing on the speed being measured.
    legs.linkProperty = &speed;
    legs.value = 1.2f;
    splice::PathSegment& first = MakeSegment(world, "first");
    splice::PathSegment& second = MakeSegment(world, "second");
    // Both segments share one behaviour and one property, set before any racer is put on the
    // course.
    for (splice::PathSegment* segment : {&first, &second}) {
        segment->behaviour = &run;
        segment->usageProperty = &speed;
    }
    first.childSegments = {&second};
    first.UpdateLinks(nullptr);
    auto* level = world.CreateGameObject("level").AddComponent<splice::Level>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& racer = world.CreateGameObject("racer");
        // Starting x is -1, 0 and 1 for the three racers.
        racer.transform().SetPosition({-1.0f + static_cast<float>(i), 0.0f, 0.0f});
        auto* controller = racer.AddComponent<splice::DummyController>();
        auto* movement = racer.AddComponent<splice::PathMovement>();
        auto* body = world.CreateGameObject("dummy").AddComponent<splice::Dummy>();
        // All three bodies point to the same modifier object, so changing it would affect every
        // racer.
        body->properties = {&legs};
        // Subscribed before Initialize, so the handler is in place before the racer can reach the
        // end of the course.
        movement->OnEndSegments.Subscribe(
            [&first](splice::PathMovement& moved, splice::PathSegment&) {
                // Moves the racer back before the transition, so that it enters the first segment
                // from its start and not from the far end.
                moved.transform()->SetPosition(first.GetPointAtDistance(0.0f, 0.0f, 0.0f));
                moved.DoTransition(first);
            });
        // Comes last because it needs the level, the segment and the finished body. Nothing else
        // here puts the racer on its first segment, and none of the three is set up as the player.
        controller->Initialize(*level, first, *body, /*isPlayer=*/false);
    }
    // The first frame is run untimed to keep one-off start-up work out of the result.
    world.Step(kFrame);
    for (auto _ : state) {
        world.Step(kFrame);
    }
    benchmark::DoNotOptimize(world.time().frameCount());
}
BENCHMARK(BM_RaceFrameOfThreeRacers)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
