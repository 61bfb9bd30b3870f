#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/World.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

UiSystem::UiSystem(World& world)
    : world_(world),
      screenSize_(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) {}

UiSystem& UiSystem::Of(World& world) {
    if (UiSystem* existing = world.GetSystem<UiSystem>()) {
        return *existing;
    }
    return world.AddSystem(std::make_unique<UiSystem>(world));
}

UiSystem* UiSystem::Find(const World* world) {
    return world ? world->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::SetScreenSize(const Vec2& size) {
    if (size.x > 0.0f && size.y > 0.0f) {
        screenSize_ = size;
    }
}

void UiSystem::Register(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

const std::vector<Canvas*>& UiSystem::RootCanvases() const {
    sorted_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->isRootCanvas()) {
            sorted_.push_back(canvas);
        }
    }
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return sorted_;
}

Graphic* UiSystem::Raycast(const Vec2& screenPoint) const {
    const std::vector<Canvas*>& canvases = RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        if (!(*it)->routesTaps()) {
            continue;
        }
        if (Graphic* hit = (*it)->Raycast(screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

const UiDrawList& UiSystem::BuildDrawList() {
    drawList_.Clear(screenSize_);
    for (const Canvas* canvas : RootCanvases()) {
        canvas->Draw(drawList_, scratch_);
    }
    return drawList_;
}

void UiSystem::OnRender() {
    if (renderPass_) {
        renderPass_(BuildDrawList());
    }
}

}  // namespace engine
