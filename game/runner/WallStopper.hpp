#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/runner/DummyBehaviour.hpp"

namespace splice {

class WallBrick;

// A brick wall on the course: racers that touch its trigger stop and punch it until its health
// is gone; then the bricks fly apart and the racers run on.
class WallStopper : public engine::Component {
public:
    // The punching behaviour a racer holds while it faces this wall (order 1).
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

    private:
        PropertyData* property_;
        WallStopper* wall_;
        DummyController* contoller_ = nullptr;
    };

    float MaxHealth() const { return maxHealth; }
    float CurrentHealth() const { return currentHealth; }
    bool IsKilled() const { return isKilled; }
    void TakeDamage(float damage, const glm::vec3& damagePosition);

    engine::Ref<PropertyData> usageProperty;
    float maxHealth = 100.0f;
    float destroyForce = 150.0f;
    float destroyRadius = 10.0f;
    float currentHealth = 0.0f;
    bool isKilled = false;

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "usageProperty", usageProperty);
        engine::Field(v, "maxHealth", maxHealth);
        engine::Field(v, "destroyForce", destroyForce);
        engine::Field(v, "destroyRadius", destroyRadius);
    }
};

}  // namespace splice
