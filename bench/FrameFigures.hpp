#pragma once

// Figures every rendered-scene benchmark reports beside its wall time per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <time.h>

#include "engine/platform/Window.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/Renderer.hpp"

namespace benchgame {

// CPU time of the whole process (every thread, the GL driver's rasterisers included), in ms:
// the work of a frame, steadier than its wall time on a shared machine.
inline double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Times the frames of one benchmark run and reports ms_per_frame (wall) and cpu_ms_per_frame
// (every thread). A rendered frame ends one of two ways:
// - finished (the default): each frame waits until the driver has drawn it (glFinish), so the
//   figure is the frame's whole cost, prepared and then rasterised, one after the other;
// - presented (environment SPLICE_BENCH_PRESENTED=1): each frame is presented as the game
//   presents it (Window::Swap), so the driver draws one frame while the next is prepared, at
//   most Window::kFramesInFlight behind. The figure is then the frame time a player gets: the
//   whole run, untimed work between frames included, to the last frame drawn, over its frames.
// A headless frame has nothing to draw and is timed alone either way.
class FrameTimer {
public:
    explicit FrameTimer(engine::Window* window)
        : window_(window), presented_(window && PresentedFrames()) {}

    static bool PresentedFrames() {
        const char* value = std::getenv("SPLICE_BENCH_PRESENTED");
        return value && std::strcmp(value, "1") == 0;
    }

    void BeginFrame() {
        if (!presented_ || frames_ == 0) {
            start_ = std::chrono::steady_clock::now();
            cpuStart_ = ProcessCpuMs();
        }
    }

    void EndFrame() {
        ++frames_;
        if (presented_) {
            window_->Swap();
            return;
        }
        if (window_) {
            engine::gl::Finish();  // count the rasterising, not only the submission
        }
        AddSinceStart();
    }

    void Report(benchmark::State& state) {
        if (presented_ && frames_ > 0) {
            engine::gl::Finish();  // the frames still in flight
            AddSinceStart();
        }
        const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
        state.counters["ms_per_frame"] = totalMs_ / frames;
        state.counters["cpu_ms_per_frame"] = cpuMs_ / frames;
        state.counters["presented"] = presented_ ? 1.0 : 0.0;
    }

private:
    void AddSinceStart() {
        totalMs_ +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
                .count();
        cpuMs_ += ProcessCpuMs() - cpuStart_;
    }

    engine::Window* window_;
    bool presented_;
    long frames_ = 0;
    double totalMs_ = 0.0;
    double cpuMs_ = 0.0;
    std::chrono::steady_clock::time_point start_{};
    double cpuStart_ = 0.0;
};

// The renderer's figures of the last frame as counters.
inline void ReportRenderStats(benchmark::State& state, const engine::Renderer& renderer) {
    const engine::RenderStats& stats = renderer.stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shader_changes"] = stats.shaderChanges;
    state.counters["material_changes"] = stats.materialChanges;
    state.counters["instanced"] = stats.instancedObjects;
}

}  // namespace benchgame
