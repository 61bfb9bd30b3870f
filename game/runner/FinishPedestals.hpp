#pragma once

#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"
#include "game/runner/Pedestal.hpp"

namespace splice {

// The podium: its numbered pedestals (all lowered when it is created) and the view camera that
// frames it for the finish.
class FinishPedestals : public engine::Component {
public:
    std::vector<engine::Ref<Pedestal>> pedestals;
    engine::Ref<engine::Camera> finishCamera;

    FinishPedestals() { receivesTicks_ = false; }

    const std::vector<engine::Ref<Pedestal>>& Pedestals() const { return pedestals; }
    engine::Camera* FinishCamera() const { return finishCamera.Get(); }
    // The first pedestal numbered `placeNumber`, or null.
    Pedestal* PedestalOfPlace(int placeNumber) const;

    void ResetPedestals();

    void Awake() override { ResetPedestals(); }
    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "pedestals", pedestals);
        engine::Field(v, "finishCamera", finishCamera);
    }
};

}  // namespace splice
