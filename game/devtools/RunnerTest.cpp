/*
 * Takes a level through both halves of its initialisation and into its run, in one routine that
 * Start launches.
 */
#include "game/devtools/RunnerTest.hpp"

#include "engine/core/Log.hpp"
#include "game/flow/Level.hpp"

namespace splice {

void RunnerTest::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "level", level);
    engine::Field(v, "morphDatas", morphDatas);
}

void RunnerTest::Start() {
    if (!level) {
        engine::Log::Error("RunnerTest on '{0}': no level to run", gameObject()->name());
        return;
    }
    StartRoutine(Running());
}

engine::Routine RunnerTest::Running() {
    if (!level) {
        co_return;
    }
    co_await level->BeginInitialize(morphDatas);
    co_await engine::Wait::NextFrame{};
    // The level can be destroyed while the routine is suspended, so the reference is tested again
    // after the waits before it is used.
    if (!level) {
        co_return;
    }
    co_await level->EndInitialize();
    co_await engine::Wait::NextFrame{};
    if (Level* running = level.Get()) {
        running->Run();
        ran_ = true;
    }
}

}  // namespace splice
