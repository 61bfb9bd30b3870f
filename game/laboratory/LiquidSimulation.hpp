#pragma once

#include "game/dummy/Filler.hpp"

namespace engine {
class Material;
}

namespace splice {

// The liquid in a flask, the syringe's barrel or a lootbox ingredient: a fill level and a
// wobble when its container moves. CONTRACT HEADER: the owner of the flasks fills in the rest.
class LiquidSimulation : public Filler {
public:
    // Copies `material`, makes the copy the renderer's material and sets the level.
    void SetMaterial(engine::Material& material, float startLiquidAmount) {
        (void)material, (void)startLiquidAmount;
    }
    // Level 0..1, mapped between the empty and the full fill values.
    void UpdateLiquid(float step) { (void)step; }
    void SetFillAmount(float amount) override { (void)amount; }
    void SetShakingAmount(float amount) override { (void)amount; }
    engine::Material* Material() const { return nullptr; }
};

}  // namespace splice
