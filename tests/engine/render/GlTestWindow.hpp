#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Renderer.hpp"

namespace engine::test {

// A hidden window on the offscreen video driver (unless the caller chose another), or null
// with the reason when this machine cannot make a GL context.
inline std::unique_ptr<Window> MakeTestWindow(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    return Window::Create(options, error);
}

// A world rendering into a test window (declared first so it outlives the world and its
// renderer); SetUp skips the test where no GL context can be made.
class GlWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = MakeTestWindow(error);
        if (!window) {
            GTEST_SKIP() << "no GL context here: " << error;
        }
        world = std::make_unique<World>();
        std::unique_ptr<Renderer> made = Renderer::Create(*world, window.get(), error);
        ASSERT_TRUE(made) << error;
        renderer = &world->AddSystem(std::move(made));
    }
    void TearDown() override { world.reset(); }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    Renderer* renderer = nullptr;
};

}  // namespace engine::test
