/*
 * Freezes the animator and shows an effect over the racer while Update counts timeStun down. When
 * the time is up the behaviour removes itself through the controller; Stop resumes the animator
 * and destroys the effect.
 */
#include "game/runner/behaviours/StunBehaviour.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/dummy/MorphSocket.hpp"
#include "game/runner/DummyController.hpp"

namespace splice {

namespace {

// A body without a head socket gets the effect this far above its origin.
constexpr float kHeadHeightFallback = 1.9f;

}  // namespace

void StunBehaviour::Start() {
    // Start may run again while an earlier effect still exists; dropping it first keeps a single
    // effect.
    DestroyEffect();
    DummyController* controller = Contoller();
    splice::Dummy* body = controller ? controller->Dummy() : nullptr;
    engine::AssetDatabase* assets = engine::AssetDatabase::Current();
    if (body && fxStunTemplate && assets) {
        engine::Transform* anchor = body->transform();
        glm::vec3 at = anchor->position() + glm::vec3(0.0f, kHeadHeightFallback, 0.0f);
        // A head socket replaces both parent and position. The effect then sits 0.2 above the
        // head, or 1.9 + 0.2 = 2.1 above the body's origin without one.
        if (MorphSocket* head = body->GetSocket(MorphSocketTarget::Head)) {
            anchor = head->transform();
            at = anchor->position();
        }
        if (engine::GameObject* made =
                assets->Instantiate(*fxStunTemplate, *controller->world(), anchor)) {
            made->transform().SetPosition(at + glm::vec3(0.0f, kEffectRise, 0.0f));
            effect_ = made;
        }
    }
    if (DummyAnimator* animator = Animator()) {
        animator->Pause();
    }
}

void StunBehaviour::Update() {
    // The field itself is the countdown, and Start does not refill it. From 1.0 with frames of 0.4
    // it goes 0.6, 0.2, -0.2 and ends on the third; a starting value of zero or less ends on the
    // first Update.
    if (timeStun > 0.0f) {
        timeStun -= DeltaTime();
    }
    if (timeStun <= 0.0f) {
        if (DummyController* controller = Contoller()) {
            controller->RemoveBehaviour(*this);
        }
    }
}

void StunBehaviour::Stop() {
    if (DummyAnimator* animator = Animator()) {
        animator->Play();
    }
    DestroyEffect();
}

void StunBehaviour::DestroyEffect() {
    if (engine::GameObject* effect = effect_.Get()) {
        if (DummyController* controller = Contoller()) {
            controller->world()->Destroy(*effect);
        }
    }
    effect_ = nullptr;
}

}  // namespace splice
