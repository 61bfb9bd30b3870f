#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace engine {
class Collider;
}

namespace splice {

class WallBrick;

// A brick wall on the course: racers that touch its trigger stop and punch it until its health
// is gone; then the bricks fly apart and the racers run on.
//
// - On creation: the WallBrick components below the wall are collected (inactive ones too) and
//   currentHealth = maxHealth.
// - Contact: a racer's volume touching the wall's trigger (which must be on the wall's own
//   object) gets a new WallStopperBehaviour on its stack. Anything else is ignored, and so is
//   every contact once the wall is killed.
// - TakeDamage(damage, position): nothing once killed. Otherwise health drops by `damage`; at 0
//   or below the wall is killed: its trigger volume is disabled, every brick is released with
//   ApplyForce(destroyForce, position, destroyRadius), the optional fXBreak effect appears at
//   `position` (as a scene root), and the wall's object is destroyed 2 seconds later.
class WallStopper : public engine::Component {
public:
    // The punching behaviour a racer holds while it faces this wall (order 1).
    // - Added: the racer's AddModify(property), so the wall's ability and the dummy's matching
    //   morph modifier give its damage. Removed: RemoveModify(property); it forgets the wall, the
    //   ability and the racer.
    // - Becomes active: the dummy cross-fades to "Punch Combo" (DummyAnimator::CrossFadeState
    //   with 0.1) on layer 0 and a punch sounds, on the dummy's own audio source or else on the
    //   audio manager's wall-punch output; the racer stands (the behaviour never moves it).
    // - Each frame tick while active: the wall takes the racer's GetModifyValue(Damage) at the
    //   racer's position raised by 0.5. Once the wall is killed (by this blow or earlier, or
    //   already gone), the player's behaviour raises IGameMessage::OnShowMessage(racer,
    //   property) once, and the behaviour removes itself from the racer.
    class WallStopperBehaviour : public IDummyBehaviourStart, public IDummyBehaviourUpdate {
    public:
        WallStopperBehaviour(PropertyData* property, WallStopper* wall)
            : property_(property), wall_(wall) {}
        int Order() const override { return 1; }
        DummyController* Contoller() const override { return contoller_; }
        void SetContoller(DummyController* contoller) override { contoller_ = contoller; }
        void OnAdd(DummyController& contoller) override;
        void OnRemove(DummyController& contoller) override;
        void Start() override;
        void Update() override;

        WallStopper* Wall() const { return wall_.Get(); }
        PropertyData* Property() const { return property_.Get(); }

    private:
        engine::Ref<PropertyData> property_;
        // Weak: the wall destroys itself 2 s after it breaks, and a racer whose behaviour is
        // not active then (stunned on top of it) reaches its Update only later.
        engine::Ref<WallStopper> wall_;
        DummyController* contoller_ = nullptr;
    };

    float MaxHealth() const { return maxHealth; }
    float CurrentHealth() const { return currentHealth; }
    bool IsKilled() const { return isKilled; }
    void TakeDamage(float damage, const glm::vec3& damagePosition);
    const std::vector<engine::Ref<WallBrick>>& WallBricks() const { return wallBricks; }

    static constexpr float kDestroyDelay = 2.0f;

    engine::Ref<PropertyData> usageProperty;
    float maxHealth = 100.0f;
    float destroyForce = 150.0f;
    float destroyRadius = 10.0f;
    float currentHealth = 0.0f;
    bool isKilled = false;
    std::vector<engine::Ref<WallBrick>> wallBricks;
    engine::Ref<engine::Template> fXBreak;

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "usageProperty", usageProperty);
        engine::Field(v, "maxHealth", maxHealth);
        engine::Field(v, "destroyForce", destroyForce);
        engine::Field(v, "destroyRadius", destroyRadius);
        engine::Field(v, "fXBreak", fXBreak);
    }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine DestroyLater();
};

}  // namespace splice
