#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.hpp"

namespace engine {

class Material;

class World;
class Window;

struct FrameInfo {
    int width = 0;  // drawable pixels
    int height = 0;
    std::int64_t frame = 0;
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int culled = 0;
    int materialChanges = 0;
    int shaderChanges = 0;
    int instancedObjects = 0;  // objects drawn through instanced draws
    std::int64_t triangles = 0;
};

// The frame system that draws the world (OnRender, after the late ticks): for each rendered
// camera from the lowest depth up, frustum-culled opaque draws in bands of depth (by the far
// side of their bounds), by shader and material within a band and near to far within one
// (repeats of one mesh and material without overrides go as one instanced draw), the
// sky behind them (only where nothing opaque was drawn), the world's debug
// lines (GizmoLines, main camera only, depth-tested), then transparent draws back to front; then
// the overlay passes; then, the same way, the cameras marked drawAfterOverlays (3D shown over the
// interface); last the final passes (a debug console over everything), after which the
// renderer's cached GL state is reset, so a final pass may leave any state it likes. The renderer
// never presents: the frame loop that owns the window swaps it once per frame (a browser presents
// by itself when the frame callback returns), so a frame is shown exactly once. Create() gives
// the GL renderer for a window, or the null renderer without one (headless runs), which walks and
// draws nothing. The window must outlive the renderer.
class Renderer : public FrameSystem {
public:
    using OverlayDraw = std::function<void(const FrameInfo&)>;

    ~Renderer() override;

    // Null with `error` set when the window's GL context cannot be used.
    static std::unique_ptr<Renderer> Create(World& world, Window* window, std::string& error);
    static std::unique_ptr<Renderer> CreateNull(World& world);

    virtual bool hasGpu() const = 0;

    // Runs after the 3D pass, lowest order first (equal orders in the
    // order added). Returns an id for RemoveOverlayPass.
    int AddOverlayPass(int order, std::string name, OverlayDraw draw);
    void RemoveOverlayPass(int id);
    size_t overlayPassCount() const { return overlays_.passes.size(); }
    // Runs at the very end of the frame, after everything else is drawn; same rules.
    int AddFinalPass(int order, std::string name, OverlayDraw draw);
    void RemoveFinalPass(int id);
    size_t finalPassCount() const { return finals_.passes.size(); }

    // Draws the world's current state (the picture of the last frame) without presenting it
    // and reads it back: RGBA8, top row first.
    virtual bool CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height,
                              std::string& error) = 0;
    // CaptureFrame written as a PNG.
    bool SaveScreenshot(const std::string& path, std::string& error);

    // Gets the programs `material` will draw with ready (compiled, and on a driver that builds
    // its state variants at the first draw, drawn once with the material's state into no
    // pixels), so that its first real draw does not stall the frame. Changes no pixel; call
    // between frames. Nothing to do without a GPU.
    virtual void WarmUp(Material& /*material*/) {}

    // Whether OnRender draws (the default). A loop that runs several game frames for each
    // shown one turns it off for all but the last; the counters then keep the last drawn frame.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }

    // The last frame's counters (reset as each frame's drawing starts).
    const RenderStats& stats() const { return stats_; }
    // Overlay passes add what they draw, so the counters cover the whole frame.
    void CountOverlayDraw(std::int64_t triangles) {
        ++stats_.drawCalls;
        stats_.triangles += triangles;
    }
    void CountOverlayShaderChange() { ++stats_.shaderChanges; }

    // Whether the driver is a software rasteriser that bins a whole frame's draws before it
    // shades any (Mesa's llvmpipe and softpipe); see UiRenderPass::Draw for what that changes.
    bool binsWholeFrames() const { return binsWholeFrames_; }

protected:
    explicit Renderer(World& world) : world_(world) {}
    bool binsWholeFrames_ = false;
    void RunOverlayPasses(const FrameInfo& frame) { Run(overlays_, frame); }
    void RunFinalPasses(const FrameInfo& frame) { Run(finals_, frame); }

    World& world_;
    RenderStats stats_;
    bool drawing_ = true;

private:
    struct OverlayPass {
        int id;
        int order;
        std::string name;
        OverlayDraw draw;
        bool removed = false;
    };
    struct PassList {
        std::vector<OverlayPass> passes;
        std::vector<OverlayPass> addedWhileRunning;
        bool running = false;
    };
    int Add(PassList& list, int order, std::string name, OverlayDraw draw);
    static void Insert(PassList& list, OverlayPass pass);
    static void Remove(PassList& list, int id);
    static void Run(PassList& list, const FrameInfo& frame);

    PassList overlays_;
    PassList finals_;
    int nextOverlayId_ = 1;
};

// The screenshot of the world's renderer; false with `error` when it has none or no GPU.
bool SaveScreenshot(World& world, const std::string& path, std::string& error);

}  // namespace engine
