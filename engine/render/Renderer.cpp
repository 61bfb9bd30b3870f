/*
 * Keeps the ordered lists of overlay and final passes, runs them, and writes captured frames as
 * PNG files. Both lists go through the same Add, Insert, Remove and Run. While a list runs, its
 * `passes` vector neither grows nor shrinks: additions wait in `addedWhileRunning`, removals only
 * set a flag, and Run applies both at the end. That lets a pass add or remove passes, itself
 * included, from within its own draw.
 */
#include "engine/render/Renderer.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

Renderer::~Renderer() = default;

int Renderer::AddOverlayPass(int order, std::string name, OverlayDraw draw) {
    return Add(overlays_, order, std::move(name), std::move(draw));
}

void Renderer::RemoveOverlayPass(int id) {
    Remove(overlays_, id);
}

int Renderer::AddFinalPass(int order, std::string name, OverlayDraw draw) {
    return Add(finals_, order, std::move(name), std::move(draw));
}

void Renderer::RemoveFinalPass(int id) {
    Remove(finals_, id);
}

int Renderer::Add(PassList& list, int order, std::string name, OverlayDraw draw) {
    // One counter serves both lists, so an overlay id never matches a final pass.
    const int id = nextOverlayId_++;
    OverlayPass pass{id, order, std::move(name), std::move(draw)};
    if (list.running) {
        list.addedWhileRunning.push_back(std::move(pass));  // joins after this frame's passes
    } else {
        Insert(list, std::move(pass));
    }
    return id;
}

void Renderer::Insert(PassList& list, OverlayPass pass) {
    // upper_bound places a pass behind those of equal order: with orders 0, 10, 10 a new 10 goes
    // last and a new 5 goes second.
    auto at = std::upper_bound(list.passes.begin(), list.passes.end(), pass.order,
                               [](int o, const OverlayPass& p) { return o < p.order; });
    list.passes.insert(at, std::move(pass));
}

void Renderer::Remove(PassList& list, int id) {
    for (OverlayPass& pass : list.passes) {
        if (pass.id == id) {
            pass.removed = true;  // a pass may remove itself while it runs
        }
    }
    std::erase_if(list.addedWhileRunning, [id](const OverlayPass& pass) { return pass.id == id; });
    if (!list.running) {
        std::erase_if(list.passes, [](const OverlayPass& pass) { return pass.removed; });
    }
}

void Renderer::Run(PassList& list, const FrameInfo& frame) {
    list.running = true;
    for (size_t i = 0; i < list.passes.size(); ++i) {
        OverlayPass& pass = list.passes[i];
        // A pass that an earlier one removed during this same run is already skipped here.
        if (pass.removed || !pass.draw) {
            continue;
        }
        // A pass that throws a std::exception is logged and stays in the list, so the passes after
        // it still run and it is tried again next time.
        try {
            pass.draw(frame);
        } catch (const std::exception& e) {
            Log::Error("Overlay pass '{0}' failed: {1}", list.passes[i].name, e.what());
        }
    }
    list.running = false;
    std::erase_if(list.passes, [](const OverlayPass& pass) { return pass.removed; });
    for (OverlayPass& pass : list.addedWhileRunning) {
        Insert(list, std::move(pass));
    }
    list.addedWhileRunning.clear();
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "the screenshot path is empty";
        return false;
    }
    const std::filesystem::path target(path);
    std::error_code ec;
    // The error_code overload keeps is_directory from throwing. A bare file name has no parent
    // path, skips this check and is written to the current directory.
    if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path(), ec)) {
        error = "the screenshot folder '" + target.parent_path().string() + "' does not exist";
        return false;
    }
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!CaptureFrame(rgba, width, height, error)) {
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write the PNG '" + path + "'";
        return false;
    }
    return true;
}

bool SaveScreenshot(World& world, const std::string& path, std::string& error) {
    Renderer* renderer = world.GetSystem<Renderer>();
    if (!renderer) {
        error = "the world has no renderer";
        return false;
    }
    return renderer->SaveScreenshot(path, error);
}

}  // namespace engine
