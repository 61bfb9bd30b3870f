/*
 * Drives a liquid material's fill level and wobble. Awake fetches the material, randomises the
 * motion and shows a full container; Update then turns each frame's movement into deltaPosition,
 * which Simulate smooths into a wave and sends to the shader. SetMaterial can replace the material
 * at any time, and later writes go to the new copy.
 */
#include "game/laboratory/LiquidSimulation.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace splice {

LiquidSimulation::LiquidSimulation()
    : fillAmountId_(engine::PropertyToID("_FillAmount")),
      wobbleZId_(engine::PropertyToID("_WobbleZ")) {}

void LiquidSimulation::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "speed", speed);
    engine::Field(v, "fullFillAmount", fullFillAmount);
    engine::Field(v, "emptyFillAmount", emptyFillAmount);
}

engine::Material* LiquidSimulation::Material() {
    if (!material) {
        if (!mr) {
            mr = GetComponent<engine::MeshRenderer>();
        }
        material = mr ? mr->material() : nullptr;
    }
    return material.Get();
}

void LiquidSimulation::Awake() {
    Material();
    if (engine::World* owner = world()) {
        _force = owner->random().Range(1.0f, 5.0f);
        speed *= owner->random().Range(0.5f, 1.0f);
    }
    UpdateLiquid(1.0f);
}

void LiquidSimulation::Start() {
    // Without this the first Update would measure the distance from the origin and start with a
    // violent wobble.
    prewPos = transform()->position();
    deltaPosition = glm::vec3(0.0f);
}

void LiquidSimulation::Update() {
    const glm::vec3 position = transform()->position();
    deltaPosition = (position - prewPos) * _force;
    Simulate(world()->time().deltaTime());
    prewPos = position;
}

void LiquidSimulation::SetMaterial(engine::Material& source, float startLiquidAmount) {
    mr = GetComponent<engine::MeshRenderer>();
    if (!mr) {
        return;
    }
    // The clone keeps this liquid's fill and wobble from showing on others that use the same
    // source.
    material = mr->SetSharedMaterial(source.Clone());
    UpdateLiquid(startLiquidAmount);
}

void LiquidSimulation::UpdateLiquid(float step) {
    if (engine::Material* own = material.Get()) {
        const float t = std::clamp(step, 0.0f, 1.0f);
        // With the default values a step of 0.5 gives 0.85 + (0.15 - 0.85) x 0.5 = 0.5. The
        // fillAmount field is left alone, so the wobble cutoff in Simulate does not follow this
        // call.
        own->SetFloat(fillAmountId_, emptyFillAmount + (fullFillAmount - emptyFillAmount) * t);
    }
}

void LiquidSimulation::SetFillAmount(float amount) {
    if (engine::Material* own = material.Get()) {
        fillAmount = amount;
        own->SetFloat(fillAmountId_, fullFillAmount * amount);
    }
}

void LiquidSimulation::Simulate(float deltaTime) {
    engine::Material* own = material.Get();
    if (!own) {
        return;
    }
    alpha = std::fmod(alpha + speed * deltaTime, kTwoPi);
    // fmod keeps the sign of its input, so a negative speed can leave a phase of -1, which becomes
    // about 5.28.
    if (alpha < 0.0f) {
        alpha += kTwoPi;
    }
    // Only the input is zeroed, so an existing wave fades out instead of stopping dead.
    if (fillAmount < 0.2f) {
        deltaPosition = glm::vec3(0.0f);
    }
    const float moveX = std::abs(deltaPosition.x);
    const float moveZ = std::abs(deltaPosition.z);
    // With a step of 0.02 s, a wave of 1 and no movement, the factor is 0.008 and the wave falls
    // to 0.992.
    liquidWave.x =
        engine::Mathf::Lerp(liquidWave.x, moveX, moveX < 0.01f ? 0.4f * deltaTime : deltaTime);
    liquidWave.z =
        engine::Mathf::Lerp(liquidWave.z, moveZ, moveZ < 0.01f ? 0.4f * deltaTime : deltaTime);
    const float wave = std::sin(alpha);
    strengthX = wave * std::abs(liquidWave.x);
    strengthZ = wave * std::abs(liquidWave.z);
    own->SetFloat(wobbleZId_, strengthZ);
}

}  // namespace splice
