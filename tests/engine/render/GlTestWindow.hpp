#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/Window.hpp"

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

}  // namespace engine::test
