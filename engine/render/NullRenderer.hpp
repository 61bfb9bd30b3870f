#pragma once

#include "engine/render/Renderer.hpp"

namespace engine {

// The renderer of headless runs: no GPU, so a frame costs nothing and draws nothing.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(World& world) : Renderer(world) {}

    bool hasGpu() const override { return false; }
    void OnRender() override {}
    bool CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height,
                      std::string& error) override;
};

}  // namespace engine
