/*
 * Turns the object through one gate, outOfDelay: OnEnable closes it, and OnEnable itself, the
 * delay routine or ActivateRotation opens it, after which Update rotates on every tick.
 */
#include "game/progression/ConstantRotator.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"

namespace splice {

void ConstantRotator::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "startOnEnable", startOnEnable);
    engine::Field(visitor, "startDelay", startDelay);
    engine::Field(visitor, "isWorld", isWorld);
    engine::Field(visitor, "rotateAxis", rotateAxis);
    engine::Field(visitor, "angle", angle);
}

void ConstantRotator::Awake() {
    startRotation = transform()->localRotation();
}

void ConstantRotator::OnEnable() {
    transform()->SetLocalRotation(startRotation);
    outOfDelay = false;
    // A wait left over from an earlier enable has to end here, or it would open the gate partway
    // through the new delay.
    StopRoutine(delayRoutine_);
    if (!startOnEnable) {
        return;
    }
    if (!(startDelay > kImmediateDelay)) {  // a NaN delay starts at once too
        outOfDelay = true;
        return;
    }
    delayRoutine_ = StartRoutine(DelayRotation(startDelay));
}

void ConstantRotator::ActivateRotation() {
    StopRoutine(delayRoutine_);
    outOfDelay = true;
}

engine::Routine ConstantRotator::DelayRotation(float seconds) {
    co_await engine::Wait::Seconds{seconds};
    outOfDelay = true;
}

void ConstantRotator::Update() {
    if (!outOfDelay || !std::isfinite(angle) || angle == 0.0f) {
        return;
    }
    const float length = glm::length(rotateAxis);
    // Dividing by the length below gives a unit axis, so (0, 2, 0) turns exactly as far as (0, 1,
    // 0); the negated comparison also rejects a NaN length.
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        return;
    }
    transform()->Rotate(rotateAxis / length, angle,
                        isWorld ? engine::Space::World : engine::Space::Self);
}

}  // namespace splice
