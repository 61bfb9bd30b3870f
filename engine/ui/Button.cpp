/*
 * A clickable UI element that shows whether it is held down or disabled. Pointer events go through
 * SetPressed, which scales the transform or refreshes the tint through ApplyLook, and a click
 * invokes onClick.
 */
#include "engine/ui/Button.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

void Button::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "interactable", interactable);
    Field(visitor, "transition", transition);
    Field(visitor, "targetGraphic", targetGraphic);
    Field(visitor, "normalColor", normalColor);
    Field(visitor, "pressedColor", pressedColor);
    Field(visitor, "disabledColor", disabledColor);
    Field(visitor, "pressedScale", pressedScale);
}

void Button::OnEnable() {
    ApplyLook();
}

void Button::OnDisable() {
    // A button disabled while held gets its rest scale back.
    SetPressed(false);
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::StateOf(*gameObject()).interactable;
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!value) {
        SetPressed(false);
    }
    // Still needed after SetPressed, which returns early if the button was not held.
    ApplyLook();
}

Graphic* Button::Target() const {
    if (Graphic* target = targetGraphic.Get()) {
        return target;
    }
    return GetComponent<Graphic>();
}

void Button::ApplyLook() {
    if (transition != Transition::ColorTint) {
        return;
    }
    if (Graphic* target = Target()) {
        // Disabled wins over pressed.
        target->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor;
    }
}

void Button::SetPressed(bool pressed) {
    // A repeated press must stop here, or restScale_ would be overwritten with the pressed scale.
    // With scale 2 and pressedScale 0.9, a press gives 1.8 and the release restores 2.
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    if (transition == Transition::Scale) {
        if (pressed) {
            restScale_ = transform()->localScale();
            transform()->SetLocalScale(restScale_ * pressedScale);
        } else {
            transform()->SetLocalScale(restScale_);
        }
    }
    ApplyLook();
}

void Button::OnPointerDown(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        SetPressed(true);
    }
}

void Button::OnPointerUp(PointerEventData& /*eventData*/) {
    // Not tied to IsInteractable, so a button locked while held is still released.
    SetPressed(false);
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

}  // namespace engine
