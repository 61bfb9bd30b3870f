/*
 * Tests the choice of the spot nearest the middle, x = 0 in these scenes, and the static event
 * that reports the flask in it. The fixture records reported flasks in order; tests place spots,
 * launch the calculator with them and step frames, because the choice is renewed as the world
 * runs. A moved spot therefore shows its effect only after the next step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/laboratory/ClosestIngredientCalculator.hpp"
#include "tests/game/laboratory/CarouselFixture.hpp"

using namespace splice;
using carouseltest::CarouselFixture;

namespace {

class ClosestIngredientCalculatorTest : public CarouselFixture {
protected:
    ClosestIngredientCalculatorTest() {
        subscription = ClosestIngredientCalculator::OnClosestIngredientChanged.Subscribe(
            [this](Ingredient& ingredient) { reported.push_back(&ingredient); });
    }
    // The event is static and its callback writes into this fixture, so it must be removed before
    // the fixture is gone.
    ~ClosestIngredientCalculatorTest() override {
        ClosestIngredientCalculator::OnClosestIngredientChanged.Unsubscribe(subscription);
    }

    // A null flask makes an empty spot. The order of calls is the order of the list, which decides
    // ties.
    engine::Transform& Spot(float x, Ingredient* flask) {
        engine::GameObject& spot = world.CreateGameObject("IngredientSpot", &carousel.transform());
        spot.transform().SetLocalPosition({x, 0.0f, 0.0f});
        if (flask) {
            flask->transform()->SetParent(&spot.transform(), false);
        }
        spots.emplace_back(&spot.transform());
        return spot.transform();
    }

    engine::GameObject& carousel = world.CreateGameObject("Carousel");
    ClosestIngredientCalculator& calculator =
        *world.CreateGameObject("Box").AddComponent<ClosestIngredientCalculator>();
    std::vector<engine::Ref<engine::Transform>> spots;
    std::vector<Ingredient*> reported;
    engine::SubscriptionId subscription = 0;
};

TEST_F(ClosestIngredientCalculatorTest, OnEqualDistancesTheEarlierSpotWinsAndIsReportedOnce) {
    std::vector<Ingredient*> flasks = MakeFlasks(2);
    engine::Transform& left = Spot(-0.2f, flasks[0]);
    Spot(0.2f, flasks[1]);
    calculator.Launch(spots);
    // Both spots are 0.2 away, and three frames with the same winner give a single report.
    world.StepFrames(3);
    EXPECT_EQ(calculator.ClosestIngredientSpot(), &left);
    EXPECT_EQ(reported, (std::vector<Ingredient*>{flasks[0]}));
}

TEST_F(ClosestIngredientCalculatorTest, AChangeToAnEmptySpotIsRememberedButNotReported) {
    std::vector<Ingredient*> flasks = MakeFlasks(1);
    Spot(0.0f, flasks[0]);
    engine::Transform& empty = Spot(0.3f, nullptr);
    calculator.Launch(spots);
    world.StepFrames(1);
    ASSERT_EQ(reported.size(), 1u);

    spots[0]->SetLocalPosition({-0.3f, 0.0f, 0.0f});
    // Now the empty spot is 0.05 away and the filled one 0.3, so the choice changes with no flask
    // to report.
    empty.SetLocalPosition({0.05f, 0.0f, 0.0f});
    world.StepFrames(1);
    EXPECT_EQ(calculator.ClosestIngredientSpot(), &empty);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ClosestIngredientCalculatorTest, ForgettingTheSpotSendsTheReportAgainAndOffStopsIt) {
    std::vector<Ingredient*> flasks = MakeFlasks(2);
    Spot(0.0f, flasks[0]);
    Spot(0.3f, flasks[1]);
    calculator.Launch(spots);
    world.StepFrames(1);
    // With nothing remembered, the same spot counts as a change on the next frame, though nothing
    // moved.
    calculator.SetClosestIngredientSpot(nullptr);
    world.StepFrames(1);
    EXPECT_EQ(reported, (std::vector<Ingredient*>{flasks[0], flasks[0]}));

    calculator.CanCalculateClosestIngredient = false;
    // The first spot moves to 0.6, leaving the second nearest at 0.3; that change is reported only
    // once calculation is on again.
    spots[0]->SetLocalPosition({0.6f, 0.0f, 0.0f});
    world.StepFrames(1);
    EXPECT_EQ(reported.size(), 2u);
    calculator.CanCalculateClosestIngredient = true;
    world.StepFrames(1);
    EXPECT_EQ(reported.back(), flasks[1]);
}

}  // namespace
