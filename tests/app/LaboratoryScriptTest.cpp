#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/LaboratorySession.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"
#include "game/data/IngredientData.hpp"

using labtest::LaboratorySession;
using namespace splice;

namespace {

// A first start on the offscreen GL backend: a timed tap, as a --script file gives it, on the
// flask in the middle of the carousel; the dummy ends up wearing that ingredient's morph.
TEST(LaboratoryScriptTest, AScriptedTapOnTheMiddleFlaskMorphsTheDummy) {
    LaboratorySession lab({.level = 1, .headless = false});
    if (!lab.started()) {
        GTEST_SKIP() << "no GL context here";
    }
    const auto& flasks = lab.Laboratory()->IngredientsBox()->SpawnedIngredients();
    ASSERT_FALSE(flasks.empty());
    Ingredient& first = *flasks[0];  // the tutorial's flask, shown in the middle
    IngredientData* data = first.IngredientData();
    ASSERT_TRUE(data && data->morphData);

    const engine::Vec3 point =
        engine::Camera::main(lab.world())->WorldToScreenPoint(first.transform()->position());
    const double at = lab.world().time().unscaledTime() + 0.2;
    std::string error;
    ASSERT_TRUE(lab.session().input().script().ParseText(
        fmt::format(R"([{{"t": {0}, "type": "tap", "x": {1}, "y": {2}, "duration": 0.05}}])", at,
                    point.x, point.y),
        "test", error))
        << error;

    ASSERT_TRUE(lab.RunUntil(
        [&] {
            return lab.Container()->CountOperation() == 1 &&
                   lab.Container()->Process() == DummyContainerProcess::None;
        },
        20.0));
    const auto& worn = lab.Container()->MorphDatas();
    EXPECT_NE(std::find(worn.begin(), worn.end(), data->morphData), worn.end());
    EXPECT_TRUE(first.IsEmpty());
}

}  // namespace
