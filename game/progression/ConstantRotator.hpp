#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace splice {

// Spins its object by a fixed angle every frame tick.
//
// On creation it remembers its local orientation; each time it is enabled it goes back to
// that orientation and stops spinning. With `startOnEnable` it then starts by itself: at once
// when `startDelay` is 0.01 s or less, else after `startDelay` seconds of game time.
// ActivateRotation() starts it at once (dropping a pending delay). While started, every frame
// tick turns it by `angle` degrees about `rotateAxis`: a world direction with `isWorld`, else
// a direction of the object's own frame. A zero axis turns nothing.
class ConstantRotator : public engine::Component {
public:
    static constexpr float kImmediateDelay = 0.01f;

    bool startOnEnable = true;
    float startDelay = 0.0f;  // seconds
    bool isWorld = true;
    glm::vec3 rotateAxis{0.0f, 1.0f, 0.0f};
    float angle = 1.0f;  // degrees per frame tick
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Spinning.
    bool outOfDelay = false;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ActivateRotation();

private:
    engine::Routine DelayRotation(float seconds);

    engine::RoutineHandle delayRoutine_;
};

}  // namespace splice
