#pragma once

// Figures every rendered-scene benchmark reports beside its wall time per frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include "engine/render/Renderer.hpp"

namespace benchgame {

// CPU time of the whole process (every thread, the GL driver's rasterisers included), in ms:
// the work of a frame, steadier than its wall time on a shared machine.
inline double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The renderer's figures of the last frame as counters.
inline void ReportRenderStats(benchmark::State& state, const engine::Renderer& renderer) {
    const engine::RenderStats& stats = renderer.stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shader_changes"] = stats.shaderChanges;
    state.counters["material_changes"] = stats.materialChanges;
    state.counters["instanced"] = stats.instancedObjects;
}

}  // namespace benchgame
