#pragma once

#include "engine/core/Component.hpp"

namespace splice {

// Turns its object about the screen's normal at `degreesPerSecond` of real time, so it keeps
// spinning while the game's time scale is 0 or a level loads.
class LoadingSpinner : public engine::Component {
public:
    float degreesPerSecond = -270.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Update() override;

private:
    float angle_ = 0.0f;
};

}  // namespace splice
