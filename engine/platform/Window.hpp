#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

enum class GlProfile { Core33, Es30 };

struct WindowOptions {
    std::string title = "Splice Sprint";
    int width = 540;  // portrait phone proportions
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false;
};

// The SDL window and its GL context (OpenGL 3.3 core, else OpenGL ES 3.0). Event pumping is
// left to the input layer, which reaches the SDL window through sdlWindow().
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null on failure, with `error` saying what could not be made (no video driver, no GL
    // context of either profile, missing GL entry points).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);

    SDL_Window* sdlWindow() const { return window_; }
    GlProfile profile() const { return profile_; }
    bool vsync() const { return vsync_; }
    // "OpenGL 4.5 (Core Profile) Mesa ..." as the driver reports it.
    const std::string& glDescription() const { return glDescription_; }
    // SDL's video driver under the window: "x11", "wayland", "offscreen"...
    const std::string& videoDriver() const { return videoDriver_; }

    // Window size in screen coordinates, and in pixels (larger on high-DPI screens).
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;

    void MakeCurrent();
    // Presents the back buffer (waits for the display's refresh with vsync). One frame loop
    // owns this call: the renderer draws and never presents.
    void Swap();
    // How many times Swap() presented since the window was made.
    std::uint64_t presentCount() const { return presentCount_; }
    // A GL entry point of the current context, or null.
    static void* GetProcAddress(const char* name);

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlProfile profile_ = GlProfile::Core33;
    bool vsync_ = false;
    std::string glDescription_;
    std::string videoDriver_;
    std::uint64_t presentCount_ = 0;

    // One fence per frame in flight, through the context's own sync entry points (GL 3.3 and
    // ES 3.0 both have them); all null where the context lacks them.
    static constexpr int kFramesInFlight = 2;
    struct Fences {
        void* (*fenceSync)(unsigned condition, unsigned flags) = nullptr;
        unsigned (*clientWaitSync)(void* sync, unsigned flags, std::uint64_t timeout) = nullptr;
        void (*deleteSync)(void* sync) = nullptr;
        void* inFlight[kFramesInFlight] = {};
        int next = 0;
    };
    Fences fences_;
};

}  // namespace engine
