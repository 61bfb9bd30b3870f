/*
 * Adds up an angle from unscaled frame time and writes it as the local z rotation.
 */
#include "game/UI/LoadingSpinner.hpp"

#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"

namespace splice {

void LoadingSpinner::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "degreesPerSecond", degreesPerSecond);
}

void LoadingSpinner::Update() {
    // A NaN added once would stay in angle_ for good.
    if (!std::isfinite(degreesPerSecond)) {
        return;
    }
    // Wrapping keeps the float small and precise; at -270 degrees per second a 0.1 s frame adds
    // -27.
    angle_ = std::fmod(angle_ + degreesPerSecond * world()->time().unscaledDeltaTime(), 360.0f);
    transform()->SetLocalEulerAngles({0.0f, 0.0f, angle_});
}

}  // namespace splice
