/*
 * Routes one pointer's press, move and release to handler components on game objects. PointerDown
 * starts a gesture and picks the pressed and the dragged object; PointerMove and PointerUp do
 * nothing outside a gesture, and PointerUp ends it. The state in data_ carries over between these
 * calls and is what the handlers receive. Handlers are found by casting components to the handler
 * interface, on one object or on the nearest ancestor that has one.
 */
#include "engine/ui/UiEventSystem.hpp"

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SafeCall.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

template <typename Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& component : object.components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
            return true;
        }
    }
    return false;
}

// The first object from `start` up its ancestors with an enabled handler, or null.
template <typename Handler>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* node = start; node; node = node->Parent()) {
        if (HasHandler<Handler>(*node)) {
            return node;
        }
    }
    return nullptr;
}

// Calls every enabled handler of `target`. Handlers may destroy or deactivate objects, so the
// list is taken first and each component is checked again before its call.
template <typename Handler, typename Call>
bool Execute(GameObject* target, const char* hook, Call call) {
    // Callers pass references that may have been emptied, so null simply counts as having no
    // handler.
    if (!target) {
        return false;
    }
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target->components()) {
        if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
            handlers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& ref : handlers) {
        Component* component = ref.Get();
        if (component && component->isActiveAndEnabled()) {
            SafeCall(*component, hook, [&] { call(*dynamic_cast<Handler*>(component)); });
        }
    }
    return !handlers.empty();
}

// Calls only the nearest object with a handler; the event does not travel on to further ancestors.
// PointerDown remembers the returned object as the pressed one.
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, const char* hook, Call call) {
    GameObject* target = FindHandler<Handler>(start);
    Execute<Handler>(target, hook, call);
    return target;
}

// The walk goes on to the top and overwrites `root` on the way, so the outermost canvas decides. A
// surface under no canvas takes taps as long as it is active.
bool SurfaceTakesTaps(const GameObject& surface) {
    if (!surface.activeInHierarchy()) {
        return false;
    }
    const Canvas* root = nullptr;
    for (const GameObject* node = &surface; node; node = node->Parent()) {
        if (const auto* canvas = node->GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return !root || (root->isActiveAndEnabled() && root->routesTaps());
}

}  // namespace

GameObject* UiEventSystem::RaycastTarget(const Vec2& screenPoint) const {
    // Graphics come first; the surface is only the fallback where none is hit.
    if (Graphic* hit = ui_.Raycast(screenPoint)) {
        return hit->gameObject();
    }
    GameObject* surface = surface_.Get();
    return surface && SurfaceTakesTaps(*surface) ? surface : nullptr;
}

float UiEventSystem::DragThresholdPixels() const {
    const Canvas* canvas = nullptr;
    if (GameObject* press = data_.pointerDrag.Get()) {
        canvas = press->GetComponentInParent<Canvas>(true);
        // Nested canvases are climbed until the root, whose scale is the one used. The walk relies
        // on a canvas that is not a root having a parent object.
        while (canvas && !canvas->isRootCanvas()) {
            canvas = canvas->gameObject()->Parent()->GetComponentInParent<Canvas>(true);
        }
    }
    if (!canvas && !ui_.RootCanvases().empty()) {
        canvas = ui_.RootCanvases().front();
    }
    // Scales the threshold to screen pixels: a dragThreshold of 10 at a scale factor of 2 needs 20
    // pixels of movement.
    return dragThreshold * (canvas ? canvas->scaleFactor() : 1.0f);
}

void UiEventSystem::PointerDown(const Vec2& screenPoint) {
    // A second press during a gesture is ignored, so it cannot overwrite the state of the first.
    if (!enabled_ || pressed_) {
        return;
    }
    data_ = PointerEventData{};
    data_.position = screenPoint;
    data_.pressPosition = screenPoint;
    data_.eligibleForClick = true;
    pressed_ = true;

    GameObject* hit = RaycastTarget(screenPoint);
    data_.pointerCurrentRaycast = hit;
    if (!hit) {
        return;
    }
    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, "OnPointerDown", [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // With no down handler up the hierarchy, the nearest click handler counts as pressed, so an
    // object that only handles clicks can still be clicked.
    if (!press) {
        press = FindHandler<IPointerClickHandler>(hit);
    }
    data_.pointerPress = press;
    // Looked up separately from the pressed object, so a press can belong to a child while an
    // ancestor takes the drag.
    data_.pointerDrag = FindHandler<IDragHandler>(hit);
}

void UiEventSystem::PointerMove(const Vec2& screenPoint) {
    if (!pressed_) {
        return;
    }
    // Must be computed before the position is overwritten, or it would be zero.
    data_.delta = screenPoint - data_.position;
    data_.position = screenPoint;
    data_.pointerCurrentRaycast = RaycastTarget(screenPoint);

    GameObject* drag = data_.pointerDrag.Get();
    if (!drag) {
        return;
    }
    // Distance is measured from the press position, not the last one, so many small moves add up
    // to a drag.
    if (!data_.dragging &&
        glm::length(screenPoint - data_.pressPosition) >= DragThresholdPixels()) {
        Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                   [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        GameObject* press = data_.pointerPress.Get();
        if (press && press != data_.pointerDrag.Get()) {
            // Another object takes the finger over: the pressed one is let go without a click.
            Execute<IPointerUpHandler>(press, "OnPointerUp",
                                       [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
        }
    }
    // The move that crosses the threshold sends OnBeginDrag and then OnDrag. The target is read
    // again because the handlers before it may have destroyed it.
    if (data_.dragging) {
        Execute<IDragHandler>(data_.pointerDrag.Get(), "OnDrag",
                              [this](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void UiEventSystem::PointerUp(const Vec2& screenPoint) {
    if (!pressed_) {
        return;
    }
    // A release at a new position counts as a move first, so it can still start a drag and cancel
    // the click. This has to happen while pressed_ is true, as PointerMove returns otherwise.
    if (screenPoint != data_.position) {
        PointerMove(screenPoint);
    }
    pressed_ = false;
    GameObject* hit = RaycastTarget(screenPoint);
    data_.pointerCurrentRaycast = hit;

    GameObject* press = data_.pointerPress.Get();
    Execute<IPointerUpHandler>(press, "OnPointerUp",
                               [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The click target is looked up after the up handlers, which may have changed things.
    if (press && data_.eligibleForClick && data_.pointerPress.Get() == press &&
        FindHandler<IPointerClickHandler>(hit) == press) {
        // The nearest click handler under the release must be the pressed object itself. Releasing
        // over its child still clicks if the child handles no clicks, but a press taken by a child
        // with only a down handler does not click the parent.
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    // The drag ends after the up and click calls, and the references are cleared last because
    // these handlers receive them through data_.
    if (data_.dragging) {
        Execute<IEndDragHandler>(data_.pointerDrag.Get(), "OnEndDrag",
                                 [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
}

}  // namespace engine
