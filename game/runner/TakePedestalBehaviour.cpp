/*
 * Finishes a racer's run, either with an animation on the spot or with a run onto a pedestal that
 * then rises. Start chooses the branch and launches a turn and a move side by side, keeping their
 * handles so that Stop can end both. All that follows arrival sits in the move's completion
 * callback, so killing the move before it completes also cancels the final animation, the
 * parenting and the lift.
 */
#include "game/runner/TakePedestalBehaviour.hpp"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/FinishAnimation.hpp"

namespace splice {

namespace {

constexpr int kRunning = engine::Animator::StringToHash("Running");

// Tolerates a gap anywhere in the chain from controller to animator; callers only have to test the
// result.
DummyAnimator* AnimatorOf(DummyController* controller) {
    splice::Dummy* dummy = controller ? controller->Dummy() : nullptr;
    return dummy ? dummy->DummyAnimator() : nullptr;
}

}  // namespace

void TakePedestalBehaviour::Start() {
    DummyController* controller = Contoller();
    if (!controller) {
        return;
    }
    const int finishState = engine::Animator::StringToHash(finishAnimation);
    Pedestal* pedestal = targetPedestal.Get();
    engine::Transform* anchor = pedestal ? pedestal->RunnerAnchor() : nullptr;
    const bool podium = Orvel::gameConfig().finalPedestals != 0;
    // A missing pedestal or anchor is treated like a podium that is switched off, so the racer
    // still gets its finish animation.
    if (!podium || !anchor) {
        if (DummyAnimator* animator = AnimatorOf(controller);
            animator && !finishAnimation.empty()) {
            PlayFinishState(*animator, finishState);
        }
        return;
    }
    if (DummyAnimator* animator = AnimatorOf(controller)) {
        animator->SetTrigger(kRunning);
    }
    engine::Transform& racer = *controller->transform();
    const glm::vec3 goal = anchor->position();
    // Face the anchor without leaning: the podium may stand a little higher than the road.
    glm::vec3 toAnchor = goal - racer.position();
    toAnchor.y = 0.0f;
    // The compared length is squared, so 1e-6 stands for a distance of 0.001. Closer than that
    // there is no usable direction, and the racer keeps its facing.
    if (glm::dot(toAnchor, toAnchor) > 1e-6f) {
        turn_ = engine::Tweens::RotateQuaternion(
            racer, engine::Quaternions::FromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), toAnchor),
            kTurnToAnchor);
    }
    float speed = controller->TargetVelocity().z;
    // Written as a negated test so that a NaN speed also takes the fallback, along with zero and
    // negative ones.
    if (!(speed > 0.01f)) {
        speed = kFallbackSpeed;
    }
    engine::Ref<DummyController> racerRef(controller);
    engine::Ref<Pedestal> pedestalRef(pedestal);
    const bool hasAnimation = !finishAnimation.empty();
    // SetSpeedBased makes the third argument a speed instead of a duration: 12 units at speed 6
    // take 2 seconds.
    move_ = engine::Tweens::Move(racer, goal, speed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete([racerRef, pedestalRef, finishState, hasAnimation] {
                    // The racer or the pedestal may be gone by the time the run ends. The callback
                    // therefore captures references and resolves them again here, and it copies
                    // the animation data instead of reaching back into this behaviour.
                    DummyController* arrived = racerRef.Get();
                    Pedestal* place = pedestalRef.Get();
                    engine::Transform* on = place ? place->RunnerAnchor() : nullptr;
                    if (!arrived || !on) {
                        return;
                    }
                    engine::Transform& body = *arrived->transform();
                    engine::Tweens::RotateQuaternion(body, on->rotation(), kTurnOnAnchor);
                    if (DummyAnimator* animator = AnimatorOf(arrived); animator && hasAnimation) {
                        PlayFinishState(*animator, finishState);
                    }
                    // The racer is attached before the lift starts, so the rising anchor carries
                    // it along.
                    body.SetParent(on, true);
                    place->Lift(true);
                });
}

void TakePedestalBehaviour::Stop() {
    turn_.Kill();
    move_.Kill();
}

std::unique_ptr<DummyBehaviour> TakePedestalBehaviour::Clone() const {
    // The tween handles are left out on purpose of the copy: they belong to the racer whose Start
    // created them, and a copy's Stop must not kill another racer's motion.
    auto copy = std::make_unique<TakePedestalBehaviour>();
    copy->SetName(name());
    copy->finishAnimation = finishAnimation;
    copy->targetPedestal = targetPedestal;
    return copy;
}

void TakePedestalBehaviour::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "finishAnimation", finishAnimation);
    engine::Field(v, "targetPedestal", targetPedestal);
}

}  // namespace splice
