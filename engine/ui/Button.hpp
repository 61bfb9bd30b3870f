#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/UiEvent.hpp"

namespace engine {

class Graphic;

// A control that raises `onClick` when tapped: pressed and released over it while it and the
// canvas groups above it are interactable. While pressed it shows a tint of its target
// graphic or a scale of its transform; while not interactable the disabled tint.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, Scale = 2 };

    Button() { receivesTicks_ = false; }

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The graphic tinted; the Graphic on this object when not set.
    Ref<Graphic> targetGraphic;
    Vec4 normalColor{1.0f};
    Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;

    UiEvent<> onClick;

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    Graphic* Target() const;
    void ApplyLook();
    void SetPressed(bool pressed);

    bool pressed_ = false;
    Vec3 restScale_{1.0f};
};

}  // namespace engine
