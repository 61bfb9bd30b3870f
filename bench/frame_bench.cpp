// One frame of a world full of busy components: each runs a routine that waits a frame at a
// time and an endless yoyo tween of its local position. Reports the cost per component.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"

namespace {

constexpr int kComponents = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class Bouncer : public engine::Component {
public:
    void Start() override {
        StartRoutine(Count());
        const engine::Vec3 up = transform()->localPosition() + engine::Vec3(0.0f, 1.0f, 0.0f);
        engine::Tweens::LocalMove(*transform(), up, 0.75f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }

    std::uint64_t frames = 0;

private:
    engine::Routine Count() {
        for (;;) {
            ++frames;
            co_await engine::Wait::NextFrame{};
        }
    }
};

void BM_FrameWithRoutinesAndTweens(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kComponents; ++i) {
        engine::GameObject& object = world.CreateGameObject("bouncer");
        object.transform().SetLocalPosition(
            engine::Vec3(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)));
        object.AddComponent<Bouncer>();
    }
    world.Step(kFrame);  // starts every component, routine and tween
    world.Step(kFrame);

    for (auto _ : state) {
        world.Step(kFrame);
    }
    benchmark::DoNotOptimize(world.time().frameCount());

    // Seconds per component per frame (shown with an SI prefix, e.g. 40n = 40 ns).
    state.counters["per_component"] = benchmark::Counter(
        kComponents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["components"] = kComponents;
}
BENCHMARK(BM_FrameWithRoutinesAndTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
