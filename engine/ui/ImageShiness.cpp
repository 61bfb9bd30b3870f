/*
 * Drives a repeating sweep from one phase, moveStep. Awake() captures the starting colour and
 * rectangle, each Update() passes the frame time to Step(), and Step() wraps the phase before
 * Apply() turns it into a position and an alpha.
 */
#include "engine/ui/ImageShiness.hpp"

#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void ImageShiness::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "shinessImage", shinessImage);
    Field(visitor, "speedCurve", speedCurve);
    Field(visitor, "alphaCurve", alphaCurve);
    Field(visitor, "xLimit", xLimit);
    Field(visitor, "speed", speed);
    Field(visitor, "defaultColor", defaultColor);
    Field(visitor, "shinessRT", shinessRT);
    Field(visitor, "moveStep", moveStep);
}

void ImageShiness::Awake() {
    if (Image* image = shinessImage.Get()) {
        defaultColor = image->color;
        if (!shinessRT) {
            shinessRT = image->GetComponent<RectTransform>();
        }
    }
}

void ImageShiness::Update() {
    Step(world()->time().deltaTime());
}

float ImageShiness::Wrap(float phase) {
    if (!std::isfinite(phase)) {
        return 0.0f;
    }
    // Subtracting the floor also wraps backwards for a negative speed: 1.25 gives 0.25 and -0.25
    // gives 0.75.
    float wrapped = phase - std::floor(phase);
    // floor of a tiny negative number can round the difference up to exactly 1.
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

void ImageShiness::Step(float deltaTime) {
    const float advance = deltaTime * speed;
    moveStep = Wrap(moveStep + (std::isfinite(advance) ? advance : 0.0f));
    Apply();
}

void ImageShiness::Apply() {
    const float s = speedCurve.Length() > 0 ? speedCurve.Evaluate(moveStep) : moveStep;
    const float limit = std::isfinite(xLimit) ? xLimit : 0.0f;
    // With a limit of 200, s = 0.25 gives -200 + 400 x 0.25 = -100; a curve value outside 0 to 1
    // overshoots the limits.
    const float x = -limit + (limit + limit) * (std::isfinite(s) ? s : 0.0f);
    if (Image* image = shinessImage.Get()) {
        const float alpha = alphaCurve.Length() > 0 ? alphaCurve.Evaluate(s) : 1.0f;
        // Multiplying the stored defaultColor, not the image's current colour, keeps the fade from
        // compounding frame after frame.
        image->color = defaultColor * Vec4(1.0f, 1.0f, 1.0f, std::isfinite(alpha) ? alpha : 0.0f);
    }
    if (RectTransform* rect = shinessRT.Get()) {
        rect->SetLocalPosition({x, 0.0f});
    }
}

}  // namespace engine
