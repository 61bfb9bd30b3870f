/*
 * Answers a capture request with failure, clearing the outputs first so the caller keeps no stale
 * image.
 */
#include "engine/render/NullRenderer.hpp"

namespace engine {

bool NullRenderer::CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height,
                                std::string& error) {
    rgba.clear();
    width = height = 0;
    error = "no GL context: the headless renderer draws nothing to capture";
    return false;
}

}  // namespace engine
