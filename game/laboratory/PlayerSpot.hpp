#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Types.hpp"

namespace splice {

// The turntable the player's dummy stands on. Its limits span the injector's aiming window:
// horizontally the turntable's position -/+ XLimit, vertically its height + YLowLimit to
// + YLimit (world units).
class PlayerSpot : public engine::Component {
public:
    float yLimit = 1.0f;
    float yLowLimit = 0.0f;
    float xLimit = 1.0f;
    engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 position{0.0f};

    PlayerSpot() { receivesTicks_ = false; }

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;

    float XLimit() const { return xLimit * 0.5f; }
    float YLimit() const { return yLimit * 0.5f; }
    float YLowLimit() const { return yLowLimit; }
};

}  // namespace splice
