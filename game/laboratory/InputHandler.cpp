/*
 * Turns pointer callbacks on one object into static events that listeners can join without a
 * reference to it. While enabled, the object serves as the event system's fallback surface. Data
 * is set before OnStartHold and cleared before OnStopHold, whereas OnDive fires ahead of both
 * changes, so its listeners still see the previous value.
 */
#include "game/laboratory/InputHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UiSystem.hpp"

namespace splice {
namespace {

void Raise(InputHandler::PointerEvent& event, const engine::PointerEventData& eventData) {
    if (!event.empty()) {
        event.Invoke(eventData);
    }
}

}  // namespace

void InputHandler::OnEnable() {
    engine::UiSystem::Of(*world()).events().SetFallbackSurface(gameObject());
}

void InputHandler::OnDisable() {
    if (engine::UiSystem* ui = engine::UiSystem::Find(world())) {
        // The surface is withdrawn only if it is still this object, so a handler that has
        // registered itself in the meantime keeps its place.
        if (ui->events().fallbackSurface() == gameObject()) {
            ui->events().SetFallbackSurface(nullptr);
        }
    }
    data = nullptr;
}

void InputHandler::OnPointerDown(engine::PointerEventData& eventData) {
    if (!OnDive.empty()) {
        OnDive.Invoke(true);
    }
    data = &eventData;
    Raise(OnStartHold, eventData);
}

void InputHandler::OnPointerUp(engine::PointerEventData& eventData) {
    if (!OnDive.empty()) {
        OnDive.Invoke(false);
    }
    data = nullptr;
    Raise(OnStopHold, eventData);
}

void InputHandler::OnPointerClick(engine::PointerEventData& eventData) {
    Raise(OnClickEvent, eventData);
}

void InputHandler::OnBeginDrag(engine::PointerEventData& eventData) {
    Raise(OnBeginDragEvent, eventData);
}

void InputHandler::OnDrag(engine::PointerEventData& eventData) {
    Raise(OnDragEvent, eventData);
}

void InputHandler::OnEndDrag(engine::PointerEventData& eventData) {
    Raise(OnEndDragEvent, eventData);
}

}  // namespace splice
