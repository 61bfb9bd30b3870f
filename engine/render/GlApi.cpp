/*
 * Defines the GL function pointers from one macro list and fills them for the current context,
 * while a generation counter tells users when objects of an earlier context have died. The
 * pointers are null until Load has run.
 */
#include "engine/render/GlApi.hpp"

namespace engine::gl {

#define SPLICE_GL_DEFINE(type, name) type name = nullptr;
SPLICE_GL_FUNCTIONS(SPLICE_GL_DEFINE)
#undef SPLICE_GL_DEFINE

namespace {
unsigned g_generation = 0;
bool g_loaded = false;
bool g_es = false;
}  // namespace

bool Load(void* (*getProcAddress)(const char*), std::string& error) {
    // Loading goes on past a missing name, so the error lists them all.
    std::string missing;
#define SPLICE_GL_LOAD(type, name)                              \
    name = reinterpret_cast<type>(getProcAddress("gl" #name));  \
    if (!name) {                                                \
        missing += missing.empty() ? "gl" #name : ", gl" #name; \
    }
    SPLICE_GL_FUNCTIONS(SPLICE_GL_LOAD)
#undef SPLICE_GL_LOAD
    if (!missing.empty()) {
        error = "missing GL entry points: " + missing;
        g_loaded = false;
        return false;
    }
    // GetString is itself a loaded pointer, so it is called only after the missing check.
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    g_es = version && std::string(version).rfind("OpenGL ES", 0) == 0;
    ++g_generation;
    g_loaded = true;
    return true;
}

void Unload() {
    g_loaded = false;
    // Counting here as well marks objects as dead before the next Load: load, unload, load gives
    // 1, 2, 3.
    ++g_generation;
}

bool Loaded() {
    return g_loaded;
}

bool IsEs() {
    return g_es;
}

unsigned ContextGeneration() {
    return g_generation;
}

}  // namespace engine::gl
