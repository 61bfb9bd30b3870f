#pragma once

#include <vector>

#include "engine/core/FrameSystem.hpp"
#include "engine/math/Types.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiEventSystem.hpp"
#include "engine/ui/UiMesh.hpp"

namespace engine {

class Canvas;
class Graphic;
class World;

// The interface of one world: its canvases, the screen size they lay out for (the platform
// screen's at first, then whatever the window and the render pass report), the pointer
// event system and the draw list. The list is built on request: by the render pass
// (UiRenderPass) every rendered frame, so headless runs never spend time on it.
class UiSystem final : public FrameSystem {
public:
    static constexpr Vec2 kDefaultScreenSize{540.0f, 960.0f};

    explicit UiSystem(World& world);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The world's interface, created on first use.
    static UiSystem& Of(World& world);
    // The world's interface if it has one.
    static UiSystem* Find(const World* world);

    World& world() const { return world_; }
    const Vec2& screenSize() const { return screenSize_; }
    // Ignores sizes that are not positive.
    void SetScreenSize(const Vec2& size);

    UiEventSystem& events() { return events_; }
    const UiEventSystem& events() const { return events_; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Enabled root canvases in drawing order (sorting order, then enabling order).
    const std::vector<Canvas*>& RootCanvases() const;

    // The topmost raycast target under the point on canvases that route taps, or null.
    Graphic* Raycast(const Vec2& screenPoint) const;

    const UiDrawList& BuildDrawList();
    const UiDrawList& drawList() const { return drawList_; }

private:
    World& world_;
    Vec2 screenSize_ = kDefaultScreenSize;
    UiEventSystem events_{*this};
    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> sorted_;
    UiDrawList drawList_;
    UiMesh scratch_;
};

}  // namespace engine
