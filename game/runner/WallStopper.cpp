/*
 * Holds racers at a breakable wall. A racer entering the trigger receives a behaviour that plays
 * the punch, damages the wall on each Update and removes itself once the wall is broken or gone.
 * Racers at the same wall draw on one shared health value. The blow that uses it up releases the
 * bricks, shows the effect and schedules the destruction of the object.
 */
#include "game/runner/WallStopper.hpp"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAnimator.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/ObstacleContact.hpp"
#include "game/runner/WallBrick.hpp"

namespace splice {

namespace {

constexpr int kPunchCombo = engine::Animator::StringToHash("Punch Combo");
constexpr float kPunchCrossFade = 0.1f;
constexpr float kPunchHeight = 0.5f;

}  // namespace

void WallStopper::WallStopperBehaviour::OnAdd(DummyController& contoller) {
    contoller_ = &contoller;
    contoller.AddModify(property_.Get());
}

void WallStopper::WallStopperBehaviour::OnRemove(DummyController& contoller) {
    // The modifier has to be withdrawn while property_ still points at it, hence the clearing
    // afterwards.
    contoller.RemoveModify(property_.Get());
    property_ = nullptr;
    wall_ = nullptr;
    contoller_ = nullptr;
}

void WallStopper::WallStopperBehaviour::Start() {
    if (!contoller_) {
        return;
    }
    splice::Dummy* dummy = contoller_->Dummy();
    if (!dummy) {
        return;
    }
    if (splice::DummyAnimator* animator = dummy->DummyAnimator()) {
        animator->CrossFadeState(kPunchCombo, kPunchCrossFade, 0);
    }
    // The dummy's own emitter when it has one, else the mix's wall-punch output.
    if (AudioManager* audio = AudioManager::Instance()) {
        engine::AudioSource* source =
            dummy->dummyAudio ? dummy->dummyAudio.Get() : audio->outputs.punchWallOut.Get();
        if (source) {
            audio->Punch(source);
        }
    }
}

void WallStopper::WallStopperBehaviour::Update() {
    DummyController* racer = contoller_;
    if (!racer) {
        return;
    }
    WallStopper* wall = wall_.Get();
    if (wall) {
        // The racer's Damage value is subtracted whole on each Update: a value of 2 breaks a wall
        // of health 100 on the 50th call.
        const float damage = racer->GetModifyValue(PropertyType::Damage);
        wall->TakeDamage(damage,
                         racer->transform()->position() + glm::vec3(0.0f, kPunchHeight, 0.0f));
    }
    // Asked after the damage, so the racer who lands the last blow is freed in the same tick.
    // Others at the wall are freed on their next Update, and a wall that no longer exists frees
    // them too.
    if (wall && !wall->IsKilled()) {
        return;
    }
    // The message must go out before the behaviour is removed, because OnRemove clears property_.
    if (racer->IsPlayer() && property_) {
        PropertyData& property = *property_;
        EventSender::Global().Execute<IGameMessage>(
            [&](IGameMessage& listener) { listener.OnShowMessage(*racer, property); });
    }
    // The controller keeps this object alive until the frame tick is over; nothing of it is
    // touched after this call.
    racer->RemoveBehaviour(*this);
}

void WallStopper::Awake() {
    // Starting from an empty list keeps a repeated call from listing a brick twice, which would
    // push it twice on breaking.
    wallBricks.clear();
    for (WallBrick* brick : gameObject()->GetComponentsInChildren<WallBrick>(true)) {
        wallBricks.emplace_back(brick);
    }
    currentHealth = maxHealth;
}

void WallStopper::OnTriggerEnter(engine::Collider& other) {
    if (isKilled) {
        return;
    }
    DummyController* racer = RacerOf(other);
    if (!racer) {
        return;
    }
    racer->AddBehaviour(std::make_unique<WallStopperBehaviour>(usageProperty.Get(), this));
}

void WallStopper::TakeDamage(float damage, const glm::vec3& damagePosition) {
    if (isKilled) {
        return;
    }
    currentHealth -= damage;
    // Health of exactly 0 already breaks the wall.
    if (currentHealth > 0.0f) {
        return;
    }
    // From here on further damage is ignored, so the bricks are pushed once and only one
    // destruction is scheduled.
    isKilled = true;
    if (auto* volume = GetComponent<engine::BoxCollider>()) {
        volume->SetEnabled(false);
    }
    for (const engine::Ref<WallBrick>& brick : wallBricks) {
        if (brick) {
            // The bricks burst away from the puncher, as the centre is the striking racer's
            // position raised by kPunchHeight.
            brick->ApplyForce(destroyForce, damagePosition, destroyRadius);
        }
    }
    if (fXBreak) {
        if (engine::AssetDatabase* database = engine::AssetDatabase::Current()) {
            if (engine::GameObject* effect = database->Instantiate(*fXBreak, *world())) {
                // Turning by -90 degrees about x points the effect's local z axis straight up.
                effect->transform().SetPositionAndRotation(
                    damagePosition, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
            }
        }
    }
    // The bricks are part of this object's hierarchy and would vanish with it, so the delay gives
    // them time to fly apart.
    StartRoutine(DestroyLater());
}

engine::Routine WallStopper::DestroyLater() {
    co_await engine::Wait::Seconds(kDestroyDelay);
    world()->Destroy(*gameObject());
}

}  // namespace splice
