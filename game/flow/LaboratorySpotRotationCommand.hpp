#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/events/Event.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "game/flow/ICommand.hpp"

namespace splice {

class Ingredient;
class Laboratory;

// Lets the player spin the turntable with the dummy during the laboratory phase: a horizontal
// drag turns it, and it spins out smoothly when the finger lets go. Spinning pauses while a
// carousel swipe runs, while the injector works or blocks touch, and while a focus turn runs:
// when an injection ends with an ingredient that wants the dummy turned (a back or side morph),
// the turntable turns to that ingredient's angle over 0.5 s.
class LaboratorySpotRotationCommand : public engine::Component, public ICommand {
public:
    float stopRotationSpeed = 5.0f;  // degrees per second per pixel of drag speed
    float deltaSmooth = 0.3f;        // seconds
    const engine::PointerEventData* holdData = nullptr;
    bool isHolding = false;
    float delta = 0.0f;
    float deltaSmoothVel = 0.0f;
    engine::Ref<splice::Laboratory> laboratory;
    engine::Tween tweenerRotate;

    void VisitFields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Execute(engine::Object* invoker) override;
    void UpdateState() override;
    void Stop() override;

    void OnBodyHitted(Ingredient& ingredient);

private:
    engine::Subscription beginDrag_;
    engine::Subscription endDrag_;
    engine::Subscription bodyHitted_;
};

}  // namespace splice
