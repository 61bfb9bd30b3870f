#pragma once

#include "engine/core/Component.hpp"
#include "engine/events/Event.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace splice {

// The game's one full-screen touch surface. It takes every tap no interface control takes and
// re-raises the finger's events class-wide, so every phase listens to the same finger. It
// applies no thresholds of its own: listeners decide what is a tap or a swipe.
class InputHandler : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    using PointerEvent = engine::Event<const engine::PointerEventData&>;

    // True when the finger goes down, false when it comes up.
    inline static engine::Event<bool> OnDive;
    inline static PointerEvent OnStartHold;
    inline static PointerEvent OnStopHold;
    inline static PointerEvent OnBeginDragEvent;
    inline static PointerEvent OnDragEvent;
    inline static PointerEvent OnEndDragEvent;
    inline static PointerEvent OnClickEvent;
    // The live data of the finger that is down (it follows the finger); null while none is.
    inline static const engine::PointerEventData* data = nullptr;

    InputHandler() { receivesTicks_ = false; }

    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
};

}  // namespace splice
