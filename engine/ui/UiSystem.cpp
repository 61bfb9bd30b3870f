/*
 * Keeps the registered canvases of one world and answers the two questions asked of them: what to
 * draw and what lies under a point. Both go through RootCanvases, which filters and sorts afresh
 * on each call; drawing walks the result forwards and the raycast backwards, so what is painted
 * last is hit first.
 */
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
    // The world takes ownership of the new system, so later calls find that same one.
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
    // A second registration is ignored; a duplicate would be drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) {
        canvases_.push_back(&canvas);
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

// The result refers to a shared buffer that the next call refills, so it should not be kept across
// calls.
const std::vector<Canvas*>& UiSystem::RootCanvases() const {
    sorted_.clear();
    for (Canvas* canvas : canvases_) {
        if (canvas->isRootCanvas()) {
            sorted_.push_back(canvas);
        }
    }
    // Insertion sort: stable and, unlike std::stable_sort, free of allocations; there are
    // only a few canvases.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* canvas = sorted_[i];
        size_t j = i;
        // The strict comparison keeps equal orders in registration order: 2, 0, 2 becomes 0, 2, 2
        // with the first 2 still ahead.
        for (; j > 0 && sorted_[j - 1]->sortingOrder > canvas->sortingOrder; --j) {
            sorted_[j] = sorted_[j - 1];
        }
        sorted_[j] = canvas;
    }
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

}  // namespace engine
