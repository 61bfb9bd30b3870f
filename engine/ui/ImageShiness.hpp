#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/AnimationCurve.hpp"
#include "engine/math/Types.hpp"

namespace engine {

class Image;
class RectTransform;

// A glint that sweeps across an image: a shine image moved left and right inside its parent
// (clip the parent with a RectMask2D so the shine shows only over the button or icon).
//
// Every frame tick: moveStep = (moveStep + frame time x speed) wrapped into [0, 1);
// s = speedCurve(moveStep); x = lerp(-xLimit, +xLimit, s); the shine's colour = defaultColor
// with its alpha multiplied by alphaCurve(s); its local position = (x, 0). `defaultColor` is
// the shine image's colour when the component is created, and `shinessRT` defaults to the
// shine image's rectangle.
//
// Only a rectangle moves and a colour changes; no mesh is rebuilt beyond the canvas's usual
// drawing. A curve without keys stands for the plain sweep (s = moveStep) or full alpha, so a
// shine authored without curves still sweeps evenly; without a shine image or rectangle the
// phase still advances and nothing else happens. Non-finite speed or phase count as 0.
class ImageShiness : public Component {
public:
    Ref<Image> shinessImage;
    AnimationCurve speedCurve;
    AnimationCurve alphaCurve;
    float xLimit = 200.0f;
    float speed = 10.0f;
    Vec4 defaultColor{1.0f};
    Ref<RectTransform> shinessRT;
    float moveStep = 0.0f;

    void VisitFields(FieldVisitor& visitor) override;
    void Awake() override;
    void Update() override;

    // Advances the phase by `deltaTime` and applies it (what the frame tick does).
    void Step(float deltaTime);
    // Places and colours the shine for the current phase.
    void Apply();

    // The wrap of a phase into [0, 1).
    static float Wrap(float phase);
};

}  // namespace engine
