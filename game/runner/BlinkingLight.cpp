/*
 * Blinks a renderer by folding the world clock into one on-off period each update.
 */
#include "game/runner/BlinkingLight.hpp"

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/render/RendererComponent.hpp"

namespace splice {

void BlinkingLight::Awake() {
    renderer_ = GetComponent<engine::RendererComponent>();
}

void BlinkingLight::Update() {
    const double period = static_cast<double>(onSeconds) + static_cast<double>(offSeconds);
    if (!renderer_ || period <= 0.0) {
        return;
    }
    // With the defaults the period is 0.7: time 0.8 folds to 0.1, below 0.25, so lit.
    const bool lit = std::fmod(world()->time().time(), period) < onSeconds;
    if (renderer_->enabled() != lit) {
        renderer_->SetEnabled(lit);
    }
}

}  // namespace splice
