#include "engine/platform/Window.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

constexpr unsigned kGlVendor = 0x1F00;
constexpr unsigned kGlRenderer = 0x1F01;
constexpr unsigned kGlVersion = 0x1F02;

void SetContextAttributes(GlProfile profile) {
    SDL_GL_ResetAttributes();
    if (profile == GlProfile::Core33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

const char* ProfileName(GlProfile profile) {
    return profile == GlProfile::Core33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

std::string GlString(unsigned name) {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot start the SDL video subsystem: {0}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    std::string attempts;
#ifdef __EMSCRIPTEN__
    const GlProfile profiles[] = {GlProfile::Es30};  // WebGL 2
#else
    const GlProfile profiles[] = {GlProfile::Core33, GlProfile::Es30};
#endif
    for (GlProfile profile : profiles) {
        SetContextAttributes(profile);
        SDL_Window* sdlWindow =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (!sdlWindow) {
            attempts += fmt::format("{0} window: {1}; ", ProfileName(profile), SDL_GetError());
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (!context) {
            attempts += fmt::format("{0} context: {1}; ", ProfileName(profile), SDL_GetError());
            SDL_DestroyWindow(sdlWindow);
            continue;
        }
        window->window_ = sdlWindow;
        window->context_ = context;
        window->profile_ = profile;
#ifndef __EMSCRIPTEN__
        // The browser paces its own frames (and WebGL may not wait on a fence).
        Fences& fences = window->fences_;
        fences.fenceSync =
            reinterpret_cast<decltype(fences.fenceSync)>(SDL_GL_GetProcAddress("glFenceSync"));
        fences.clientWaitSync = reinterpret_cast<decltype(fences.clientWaitSync)>(
            SDL_GL_GetProcAddress("glClientWaitSync"));
        fences.deleteSync =
            reinterpret_cast<decltype(fences.deleteSync)>(SDL_GL_GetProcAddress("glDeleteSync"));
#endif
        break;
    }
    if (!window->window_) {
        error = fmt::format("no GL context on video driver '{0}': {1}",
                            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none",
                            attempts);
        return nullptr;  // the destructor releases the video subsystem
    }
    // Once a context works, the video subsystem and the GL driver stay loaded for the rest of
    // the process: reloading the driver for every window is slow, and unloading it drops the
    // driver's own bookkeeping on the floor (leak checkers then report it).
    static const bool pinned = [] {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
        return true;
    }();
    (void)pinned;
    // Adaptive vsync first, then plain; some drivers (offscreen) have neither.
    window->vsync_ =
        options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!options.vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    window->glDescription_ = fmt::format("{0} {1} ({2})", ProfileName(window->profile_),
                                         GlString(kGlVersion), GlString(kGlRenderer));
    const char* driver = SDL_GetCurrentVideoDriver();
    window->videoDriver_ = driver ? driver : "";
    Log::Info("Window {0}x{1} on '{2}', {3}, vendor {4}", options.width, options.height,
              window->videoDriver_, window->glDescription_, GlString(kGlVendor));
    return window;
}

Window::~Window() {
    if (context_ && fences_.deleteSync) {
        for (void*& fence : fences_.inFlight) {
            if (fence) {
                fences_.deleteSync(fence);
                fence = nullptr;
            }
        }
    }
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size(0);
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::Swap() {
    // At most kFramesInFlight frames queued in the driver. A swap usually throttles that, but
    // not on every surface: SDL's offscreen driver swaps a pbuffer, which does nothing, and a
    // software rasteriser then keeps queuing every frame's commands and buffers faster than it
    // draws them, growing without bound. A fence per frame bounds the queue like vsync would.
    if (fences_.fenceSync && fences_.clientWaitSync && fences_.deleteSync) {
        auto& slot = fences_.inFlight[fences_.next];
        if (slot) {
            constexpr unsigned kFlush = 0x00000001;  // GL_SYNC_FLUSH_COMMANDS_BIT
            constexpr std::uint64_t kOneSecond = 1000000000ull;
            fences_.clientWaitSync(slot, kFlush, kOneSecond);
            fences_.deleteSync(slot);
        }
        constexpr unsigned kGpuCommandsComplete = 0x9117;  // GL_SYNC_GPU_COMMANDS_COMPLETE
        slot = fences_.fenceSync(kGpuCommandsComplete, 0);
        fences_.next = (fences_.next + 1) % kFramesInFlight;
    }
    SDL_GL_SwapWindow(window_);
    ++presentCount_;
}

void* Window::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

}  // namespace engine
