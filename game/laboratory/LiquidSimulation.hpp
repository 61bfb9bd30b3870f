#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "game/dummy/Filler.hpp"

namespace engine {
class FieldVisitor;
class Material;
class MeshRenderer;
}  // namespace engine

namespace splice {

// The liquid in a flask, the syringe's barrel or a lootbox ingredient: a fill level and a
// wobble when its container moves. Sits on the liquid mesh and drives the renderer's own
// material copy through the liquid shader's values:
//  - "_FillAmount": UpdateLiquid(step) maps step 0..1 (clamped) to emptyFillAmount ..
//    fullFillAmount; SetFillAmount(amount) writes fullFillAmount x amount (the filler contract
//    used by the injector's barrel).
//  - "_WobbleZ": each frame the container's movement (scaled by a per-liquid random force)
//    feeds a smoothed wave; the surface tilts by sin(phase) x wave. A liquid that stops moving
//    settles slowly: once the movement is tiny the smoothing runs at 40 % speed. A level below
//    0.2 ignores movement.
// Without a renderer or material every operation does nothing.
class LiquidSimulation : public Filler {
public:
    static constexpr float kTwoPi = 6.2831855f;

    // Wobble phase speed, radians per second (scaled once by a random 0.5..1 at creation).
    float speed = 1.0f;
    // The shader's fill values for a full and an empty container.
    float fullFillAmount = 0.15f;
    float emptyFillAmount = 0.85f;

    glm::vec3 prewPos{0.0f};
    glm::vec3 deltaPosition{0.0f};
    float alpha = 0.0f;
    float strengthX = 0.0f;
    float strengthZ = 0.0f;
    glm::vec3 liquidWave{0.0f};
    float fillAmount = 1.0f;
    float _force = 5.0f;

    LiquidSimulation();

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Copies `material`, makes the copy the renderer's material and sets the level.
    void SetMaterial(engine::Material& material, float startLiquidAmount);
    // Level 0..1, mapped between the empty and the full fill values.
    void UpdateLiquid(float step);
    void SetFillAmount(float amount) override;
    // The wobble comes from movement alone.
    void SetShakingAmount(float amount) override { (void)amount; }
    // The liquid's own material instance; taken from the renderer on first use, so a flask set
    // up while it is still inactive (before this component has awoken) gets it too.
    engine::Material* Material();

    // One simulation step of `deltaTime` seconds with the current deltaPosition.
    void Simulate(float deltaTime);

private:
    engine::Ref<engine::MeshRenderer> mr;
    engine::Ref<engine::Material> material;
    engine::PropertyId fillAmountId_;
    engine::PropertyId wobbleZId_;
};

}  // namespace splice
