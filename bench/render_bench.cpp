// A rendered frame at 540x960: 300 lit low-poly meshes, 200 particles, sky and fog. Run on
// the offscreen driver, e.g. LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen ./render_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "FrameFigures.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilders.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Renderer.hpp"

using namespace engine;

namespace {

// Fills the world and returns the particle system so the caller can report its count. The caller's
// vectors own the meshes and materials while components get plain pointers, so the vectors must
// stay filled as long as frames are drawn. Holding them by unique_ptr keeps those pointers valid
// when a vector grows.
ParticleSystem& BuildScene(World& world, std::vector<std::unique_ptr<Mesh>>& meshes,
                           std::vector<std::unique_ptr<Material>>& materials) {
    RenderSettings& settings = RenderSettings::Of(world);
    settings.fog = true;
    GameObject& cameraObject = world.CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0.0f, 6.0f, -12.0f});
    cameraObject.transform().LookAt(glm::vec3(0.0f, 0.0f, 8.0f));
    cameraObject.AddComponent<Camera>();
    world.CreateGameObject("Sun").AddComponent<Light>()->transform()->SetRotation(
        Quaternions::Euler(50.0f, 30.0f, 0.0f));

    meshes.push_back(MeshBuilders::Sphere(0.4f, 1));
    meshes.push_back(MeshBuilders::Box(glm::vec3(0.7f)));
    meshes.push_back(MeshBuilders::Cylinder(0.35f, 0.8f, 10));
    meshes.push_back(MeshBuilders::Capsule(0.3f, 1.0f, 10, 3));
    const glm::vec4 colors[] = {{1, 0.4f, 0.35f, 1}, {1, 0.8f, 0.25f, 1}, {0.4f, 0.8f, 0.4f, 1},
                                {0.35f, 0.6f, 1, 1}, {0.8f, 0.5f, 1, 1},  {1, 1, 1, 1}};
    // Six materials with the same shader that differ only in colour.
    for (const glm::vec4& color : colors) {
        materials.push_back(std::make_unique<Material>("Bench", "lit"));
        materials.back()->SetColor("_Color", color);
    }
    // 300 objects on a 15 x 20 grid in front of the camera.
    for (int i = 0; i < 300; ++i) {
        GameObject& object = world.CreateGameObject("Mesh");
        // Columns come from the remainder and rows from the integer division: object 0 is at x =
        // -7, z = 0, and object 299, in column 14 and row 19, at x = 7, z = 22.8.
        object.transform().SetPosition(
            {-7.0f + static_cast<float>(i % 15), 0.0f, static_cast<float>(i / 15) * 1.2f});
        object.transform().SetRotation(Quaternions::Euler(0.0f, static_cast<float>(i * 17), 0.0f));
        // Four meshes and six materials repeat together every 12 objects, so 12 different pairs
        // occur, with 25 objects each.
        object.AddComponent<MeshFilter>()->SetMesh(
            meshes[static_cast<size_t>(i) % meshes.size()].get());
        object.AddComponent<MeshRenderer>()->SetSharedMaterial(
            materials[static_cast<size_t>(i) % materials.size()].get());
    }
    auto* particles = world.CreateGameObject("Particles").AddComponent<ParticleSystem>();
    particles->transform()->SetPosition({0.0f, 1.0f, 4.0f});
    particles->transform()->SetRotation(Quaternions::Euler(-90.0f, 0.0f, 0.0f));
    // The rate would fill the cap in half a second (200 / 400), about 30 frames, well within the
    // warm-up. With a lifetime of 3 s it could sustain 1200, so the cap is what sets the load.
    particles->maxParticles = 200;
    particles->rateOverTime = 400.0f;
    particles->startLifetime = 3.0f;
    particles->startSpeed = 1.5f;
    particles->coneAngle = 40.0f;
    return *particles;
}

void BM_RenderedFrame(benchmark::State& state) {
    // The final 0 keeps a value already in the environment, so a driver chosen on the command line
    // wins. It must come before the window is created.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.hidden = true;
    // With vsync on, frames would wait for the display and the timing would show its refresh rate.
    options.vsync = false;
    std::string error;
    std::unique_ptr<Window> window = Window::Create(options, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    {
        // This inner scope ends the world, the renderer it takes over, the meshes and the
        // materials before the window, and with it the GL context, is destroyed.
        World world;
        std::unique_ptr<Renderer> made = Renderer::Create(world, window.get(), error);
        if (!made) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The world owns the renderer from here on and made is empty, so only the reference may be
        // used.
        Renderer& renderer = world.AddSystem(std::move(made));
        std::vector<std::unique_ptr<Mesh>> meshes;
        std::vector<std::unique_ptr<Material>> materials;
        ParticleSystem& particles = BuildScene(world, meshes, materials);
        world.StepFrames(60);  // shaders compiled, buffers uploaded, particles at the cap
        // Waits for the GL work still queued by the warm-up, which would otherwise be charged to
        // the first timed frames.
        gl::Finish();
        benchgame::FrameTimer timer(window.get());
        for (auto _ : state) {
            timer.BeginFrame();
            world.Step(1.0f / 60.0f);
            timer.EndFrame();
        }
        timer.Report(state);
        // Read while the world and the renderer are still alive.
        benchgame::ReportRenderStats(state, renderer);
        state.counters["particles"] = particles.particleCount();
    }
}

}  // namespace

// Wall-clock time is used because CPU time of the main thread would miss drawing work done on
// other threads or on the GPU.
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
