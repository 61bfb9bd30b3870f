#pragma once

#include <memory>
#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "game/dummy/PropertyModifier.hpp"
#include "game/flow/EnabledEventListener.hpp"
#include "game/flow/LevelCallbacks.hpp"

namespace splice {

class DummyController;
class PathMovement;

// Keeps the bots near the player (remote switch speedBalanceSystem): each bot carries one
// extra speed modifier, recomputed every frame tick, that is larger the further it is behind
// the player and smaller the further it is ahead, measured along the player's running
// direction only. The player's own speed is never changed.
//
// A bot's factor is botBaseModifySpeed x GetCalculatedSpeedMultiplier: behind by d,
// clamp(DistanceInfluence x d + 1, 1, maxBoost); ahead by d, the reciprocal clamped to
// [1 / maxBoost, 1]; then moved toward 1 by (1 - influence).
class SpeedBalanceHandler : public EnabledEventListener<>, public ILevelRun, public ILevelComplete {
public:
    // The balancing speed modifier of one bot.
    class SpeedBalanceProperty : public IPropertyModifier {
    public:
        explicit SpeedBalanceProperty(DummyController& contoller);

        DummyController* Contoller() const { return contoller.Get(); }
        int Id() const override { return id_; }
        splice::PropertyType PropertyType() const override { return PropertyType::Speed; }
        float Value() const override { return value; }
        PropertyModifierType ModifactorType() const override { return PropertyModifierType::Mul; }

        engine::Ref<DummyController> contoller;
        float value = 0.0f;

    private:
        int id_ = 0;
    };

    float botBaseModifySpeed = 0.9f;
    float influence = 1.0f;
    float DistanceInfluence = 1.0f;
    float maxBoost = 2.0f;

    // The distance-based factor for the racer moved by `pathMovement` (1 without a player).
    float GetCalculatedSpeedMultiplier(const PathMovement& pathMovement) const;

    DummyController* PlayerController() const { return playerController.Get(); }
    const std::vector<std::unique_ptr<SpeedBalanceProperty>>& BalanceProperties() const {
        return balanceProperties;
    }

    void OnRunLevel(Level& level) override;
    void OnLevelComplete(Level& level) override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    // The bots hold the properties by reference: they leave the bots before the handler goes.
    void OnDisable() override;

private:
    void RemoveProperties();

    engine::Ref<DummyController> playerController;
    std::vector<std::unique_ptr<SpeedBalanceProperty>> balanceProperties;
};

}  // namespace splice
