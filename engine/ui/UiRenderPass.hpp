#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/math/Types.hpp"

namespace engine {

class Renderer;
class Shader;
class UiDrawList;
class UiMaterial;
class World;
struct FrameInfo;
struct UiTexture;

// Draws the world's interface over the 3D picture: an overlay pass of the renderer that
// rebuilds the interface's draw list for the frame's drawable size and draws it with one
// shader, alpha blending and scissor clipping. A graphic whose material names another
// interface shader of the content's shader library (one that samples _MainTex) is drawn with
// that shader and the material's values for its declared properties. Interface textures are
// uploaded on first use and again when their version changes; textures no longer drawn are
// released.
class UiRenderPass {
public:
    static constexpr int kOverlayOrder = 100;

    ~UiRenderPass();
    UiRenderPass(const UiRenderPass&) = delete;
    UiRenderPass& operator=(const UiRenderPass&) = delete;

    // Adds the pass to `renderer`; the returned object owns the GL objects and removes the
    // pass when destroyed, so keep it while the renderer lives (and destroy it first).
    static std::unique_ptr<UiRenderPass> Attach(World& world, Renderer& renderer,
                                                int order = kOverlayOrder);

    void Draw(const FrameInfo& frame);
    void Draw(const UiDrawList& list);

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint32_t version = 0;
        unsigned generation = 0;
        std::int64_t lastUsed = 0;
    };

    UiRenderPass(World& world, Renderer& renderer);
    bool EnsureBuffers();
    unsigned TextureFor(const UiTexture* texture);
    Shader* ShaderFor(const UiMaterial* material);
    // Makes `shader` current with the screen size and the texture unit; -1 when unusable.
    int UseShader(Shader& shader, const Vec2& screen);
    void ApplyMaterial(const Shader& shader, const UiMaterial* material);
    void ReleaseUnused();

    World& world_;
    Renderer& renderer_;
    int passId_ = 0;
    std::unique_ptr<Shader> shader_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    unsigned generation_ = 0;
    unsigned white_ = 0;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::int64_t frame_ = 0;
};

}  // namespace engine
