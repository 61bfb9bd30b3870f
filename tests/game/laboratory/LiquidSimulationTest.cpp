/*
 * Checks the liquid surface effect in a headless world: the shader's fill and wobble values are
 * read back from the material the component works on. A liquid is built inactive, configured and
 * then activated, so its startup already sees the renderer and the full value. Stepping the
 * world's fixed frames turns movement of the transform into a wave that the shader values follow.
 * One case leaves the renderer out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/laboratory/LiquidSimulation.hpp"

using namespace splice;

namespace {

class LiquidSimulationTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LiquidSimulation& MakeLiquid(float full = 0.2f) {
        engine::GameObject& object = world.CreateGameObject("Liquid");
        // Keeps the component from starting before fullFillAmount is set below; startup is what
        // writes the first fill value.
        object.SetActive(false);
        object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&shared);
        LiquidSimulation* liquid = object.AddComponent<LiquidSimulation>();
        liquid->fullFillAmount = full;
        object.SetActive(true);
        return *liquid;
    }
    float Fill(LiquidSimulation& liquid) const {
        return liquid.Material()->GetFloat("_FillAmount");
    }

    engine::World world{engine::WorldOptions{.seed = 9, .fixedFrameTime = kFrame}};
    engine::Material shared{"Liquid", "liquid"};
};

TEST_F(LiquidSimulationTest, TheLevelMapsBetweenTheEmptyAndFullFillValues) {
    LiquidSimulation& liquid = MakeLiquid(0.2f);
    ASSERT_NE(liquid.Material(), nullptr);
    EXPECT_NE(liquid.Material(), &shared) << "the renderer's own copy";
    EXPECT_FLOAT_EQ(Fill(liquid), 0.2f) << "starts full";
    // The step blends from 0.85 (empty) to the full value: 0.5 gives 0.85 + (0.2 - 0.85) * 0.5 =
    // 0.525. Steps outside 0 to 1 clamp, so -3 reads as empty and 7 as full.
    const struct {
        float step;
        float fill;
    } cases[] = {{0.0f, 0.85f}, {1.0f, 0.2f}, {0.5f, 0.525f}, {-3.0f, 0.85f}, {7.0f, 0.2f}};
    for (const auto& c : cases) {
        liquid.UpdateLiquid(c.step);
        EXPECT_FLOAT_EQ(Fill(liquid), c.fill) << c.step;
    }
    // Unlike UpdateLiquid, this path does not blend from the empty value: 0.5 * 0.2 = 0.1.
    liquid.SetFillAmount(0.5f);
    EXPECT_FLOAT_EQ(Fill(liquid), 0.1f) << "the filler contract scales the full value";
    EXPECT_FLOAT_EQ(liquid.fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(shared.GetFloat("_FillAmount"), 0.5f) << "the shared material is untouched";
}

TEST_F(LiquidSimulationTest, SetMaterialUsesACopyOfTheGivenMaterial) {
    LiquidSimulation& liquid = MakeLiquid();
    engine::Material barrel{"Barrel", "liquid"};
    liquid.SetMaterial(barrel, 0.0f);
    EXPECT_NE(liquid.Material(), &barrel);
    // The copy must also be the one in the renderer, otherwise later fill changes would not show.
    EXPECT_EQ(liquid.GetComponent<engine::MeshRenderer>()->sharedMaterial(), liquid.Material());
    EXPECT_FLOAT_EQ(Fill(liquid), 0.85f);
}

TEST_F(LiquidSimulationTest, MovementWobblesTheSurfaceAndAStillLiquidSettlesSlowly) {
    LiquidSimulation& liquid = MakeLiquid();
    EXPECT_GE(liquid._force, 1.0f);
    EXPECT_LE(liquid._force, 5.0f);
    world.StepFrames(1);
    // The position alternates between z = 0 and z = 0.02, so every frame sees a movement and x
    // stays still.
    for (int i = 0; i < 30; ++i) {  // sway along z
        liquid.transform()->SetPosition({0.0f, 0.0f, 0.02f * static_cast<float>(i % 2)});
        world.StepFrames(1);
    }
    const float wave = liquid.liquidWave.z;
    ASSERT_GT(wave, 0.01f);
    EXPECT_FLOAT_EQ(liquid.Material()->GetFloat("_WobbleZ"), std::sin(liquid.alpha) * wave);
    EXPECT_FLOAT_EQ(liquid.liquidWave.x, 0.0f);

    // At rest the smoothing runs at 40 %: the wave shrinks by 0.4 x dt per frame.
    liquid.transform()->SetPosition(liquid.transform()->position());
    world.StepFrames(1);  // the last movement
    const float before = liquid.liquidWave.z;
    world.StepFrames(1);
    EXPECT_NEAR(liquid.liquidWave.z, before * (1.0f - 0.4f * kFrame), 1e-6f);
    world.RunFor(2.0);
    // 120 frames at a factor of 1 - 0.4 / 60 leave about 45 % of the wave, well above the 30 %
    // asked for.
    EXPECT_GT(liquid.liquidWave.z, before * 0.3f) << "still wobbling two seconds later";
    EXPECT_GE(liquid.alpha, 0.0f);
    EXPECT_LT(liquid.alpha, LiquidSimulation::kTwoPi);
}

TEST_F(LiquidSimulationTest, ANearlyEmptyLiquidIgnoresMovement) {
    LiquidSimulation& liquid = MakeLiquid();
    liquid.SetFillAmount(0.1f);
    world.StepFrames(1);
    liquid.transform()->SetPosition({0.5f, 0.0f, 0.5f});
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(liquid.liquidWave.z, 0.0f);
}

TEST_F(LiquidSimulationTest, WithoutARendererNothingHappens) {
    engine::GameObject& object = world.CreateGameObject("Bare");
    LiquidSimulation* liquid = object.AddComponent<LiquidSimulation>();
    liquid->UpdateLiquid(0.5f);
    liquid->SetFillAmount(0.5f);
    world.StepFrames(3);
    EXPECT_EQ(liquid->Material(), nullptr);
    // The refused call must not store the amount either, so the field keeps its full value.
    EXPECT_FLOAT_EQ(liquid->fillAmount, 1.0f);
}

}  // namespace
