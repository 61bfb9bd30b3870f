/*
 * Turns the laboratory's player spot from drag input and from finished injections. The drag events
 * only record state, and UpdateState() turns that state into rotation once per frame.
 * OnBodyHitted() starts a focus tween on the same transform, and UpdateState() stands aside while
 * it is active, so the two do not write the rotation together. Execute() must run first, because
 * it finds the laboratory and subscribes to its injector.
 */
#include "game/flow/LaboratorySpotRotationCommand.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/data/IngredientData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientSwiper.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

constexpr float kFocusSeconds = 0.5f;

}  // namespace

void LaboratorySpotRotationCommand::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "stopRotationSpeed", stopRotationSpeed);
    engine::Field(v, "deltaSmooth", deltaSmooth);
}

void LaboratorySpotRotationCommand::OnEnable() {
    beginDrag_ = engine::Subscription::To<InputHandler>(nullptr, InputHandler::OnBeginDragEvent,
                                                        [this](const engine::PointerEventData& d) {
                                                            // Keeps the address of the event's own data, not a
                                                            // copy, so UpdateState() reads the current movement
                                                            // each frame. The pointer is dropped at the end of
                                                            // the drag and in OnDisable().
                                                            holdData = &d;
                                                            isHolding = true;
                                                        });
    endDrag_ = engine::Subscription::To<InputHandler>(nullptr, InputHandler::OnEndDragEvent,
                                                      [this](const engine::PointerEventData&) {
                                                          isHolding = false;
                                                          holdData = nullptr;
                                                      });
}

void LaboratorySpotRotationCommand::OnDisable() {
    beginDrag_.Reset();
    endDrag_.Reset();
    isHolding = false;
    holdData = nullptr;
}

void LaboratorySpotRotationCommand::Execute(engine::Object* /*invoker*/) {
    gameObject()->SetActive(true);
    laboratory = Runtime::Instance() ? Runtime::Instance()->Laboratory() : nullptr;
    delta = 0.0f;
    deltaSmoothVel = 0.0f;
    // Dropped first so that a run that finds no injector does not keep the subscription of an
    // earlier one.
    bodyHitted_.Reset();
    if (Injector* injector = laboratory ? laboratory->Injector() : nullptr) {
        bodyHitted_ =
            engine::Subscription::To(injector, injector->OnBodyHitted,
                                     [this](Ingredient& ingredient) { OnBodyHitted(ingredient); });
    }
}

void LaboratorySpotRotationCommand::UpdateState() {
    engine::Transform* spot = laboratory ? laboratory->PlayerSpotTransform() : nullptr;
    // Returning here also freezes delta, so a spin that was running out goes on from the same
    // speed once the pause ends.
    if (!spot || !gameObject()->activeInHierarchy() || IngredientSwiper::swiping ||
        Injector::isActive || Injector::isBlockTouch || tweenerRotate.IsActive()) {
        return;
    }
    const float dt = world()->time().deltaTime();
    if (isHolding && holdData) {
        delta = holdData->delta.x;
    } else {
        // deltaSmoothVel carries the damping speed from frame to frame and must be kept between
        // calls.
        delta = engine::Mathf::SmoothDamp(delta, 0.0f, deltaSmoothVel, deltaSmooth, dt);
    }
    // A drag of 10 pixels in a frame of 1/60 s at speed 5 gives about -0.83 degrees around the
    // world's vertical axis; the minus sign makes the turntable turn against the sign of the drag.
    spot->Rotate(engine::Vec3(0.0f, 1.0f, 0.0f), -(delta * dt * stopRotationSpeed),
                 engine::Space::World);
}

void LaboratorySpotRotationCommand::OnBodyHitted(Ingredient& ingredient) {
    const IngredientData* data = ingredient.IngredientData();
    engine::Transform* spot = laboratory ? laboratory->PlayerSpotTransform() : nullptr;
    if (!spot || !data || Orvel::Kit().gameConfig().autoFocusAtInjection != 1 ||
        !data->isNeedFocus) {
        return;
    }
    tweenerRotate.Kill();
    // Clears the leftover spin; otherwise it would resume after the tween and carry the dummy away
    // from the focus angle.
    delta = 0.0f;
    deltaSmoothVel = 0.0f;
    tweenerRotate = engine::Tweens::LocalRotate(*spot, engine::Vec3(0.0f, data->focusAngle, 0.0f),
                                                kFocusSeconds)
                        .SetTarget(*spot->gameObject());
}

void LaboratorySpotRotationCommand::Stop() {
    bodyHitted_.Reset();
    // Ends a focus turn that is still running, so it does not go on moving the spot after the
    // phase is over.
    tweenerRotate.Kill();
    gameObject()->SetActive(false);
}

}  // namespace splice
