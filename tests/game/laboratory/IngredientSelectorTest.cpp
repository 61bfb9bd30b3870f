/*
 * Checks how the selector swaps carousels inside the ingredients box and connects the shown one
 * with the picker. LaunchSwiper takes flasks of every type, passes the carousel those of its own
 * type, and brings it to the active spot while the previous one leaves for its parking spot. It
 * returns false when it refuses, which includes any launch made while a change is still under way,
 * so tests step frames between launches. The callbacks between carousel and picker, and the static
 * flags of Ingredient and Injector, decide when a swipe or a pick is blocked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "game/laboratory/ClosestIngredientCalculator.hpp"
#include "game/laboratory/IngredientPicker.hpp"
#include "game/laboratory/IngredientSelector.hpp"
#include "tests/game/laboratory/CarouselFixture.hpp"

using namespace splice;
using carouseltest::CarouselFixture;
using Type = splice::IngredientSwiperType;

namespace {

constexpr glm::vec3 kChoose{0.0f, 0.75f, -3.4f};
constexpr glm::vec3 kInjecting{0.0f, 0.25f, -3.6f};

// A box with the common and epic carousels, the active spot between two parking spots and
// the choose and injecting points authored among its children.
class IngredientSelectorTest : public CarouselFixture {
protected:
    // The box stays inactive while its components are added and their fields filled, so that
    // activating it finds the carousels, spots and points in place. The order of
    // inactiveSwiperSpots matches that of swipers: the first spot parks the common carousel, the
    // second the epic one.
    IngredientSelectorTest() {
        box.SetActive(false);
        selector = box.AddComponent<IngredientSelector>();
        picker = box.AddComponent<IngredientPicker>();
        closest = box.AddComponent<ClosestIngredientCalculator>();
        common = &MakeSwiper("Common", &box.transform());
        epic = &MakeSwiper("Epic", &box.transform());
        selector->swipers = {{Type::Common, common, 0.3f}, {Type::Epic, epic, 0.3f}};
        selector->activeSwiperSpot = &Point("ActiveSpot", {0.0f, 0.0f, 0.0f});
        selector->inactiveSwiperSpots = {&Point("CommonParking", {-3.0f, 0.0f, 0.0f}),
                                         &Point("EpicParking", {3.0f, 0.0f, 0.0f})};
        selector->choosePoint = &Point("ChoosePoint", kChoose);
        selector->injectingPoint = &Point("InjectingPoint", kInjecting);
        box.SetActive(true);

        // Indexes 0 to 3 are common flasks and 4 to 6 epic ones; the tests rely on this order.
        flasks = MakeFlasks(4, Type::Common);
        for (Ingredient* flask : MakeFlasks(3, Type::Epic)) {
            flasks.push_back(flask);
        }
    }

    engine::Transform& Point(const char* name, const glm::vec3& local) {
        engine::GameObject& point = world.CreateGameObject(name, &box.transform());
        point.transform().SetLocalPosition(local);
        return point.transform();
    }

    engine::GameObject& laboratory = world.CreateGameObject("Laboratory");
    engine::GameObject& box = world.CreateGameObject("IngredientsBox", &laboratory.transform());
    IngredientSelector* selector = nullptr;
    IngredientPicker* picker = nullptr;
    ClosestIngredientCalculator* closest = nullptr;
    IngredientSwiper* common = nullptr;
    IngredientSwiper* epic = nullptr;
    std::vector<Ingredient*> flasks;
};

TEST_F(IngredientSelectorTest, AnImmediateLaunchShowsThatCarouselWithItsOwnFlasks) {
    ASSERT_TRUE(selector->LaunchSwiper(Type::Epic, flasks, true));
    EXPECT_EQ(selector->ActiveIngredientSwiper(), epic);
    EXPECT_TRUE(epic->gameObject()->activeSelf());
    EXPECT_EQ(epic->transform()->localPosition(), glm::vec3(0.0f));
    ASSERT_EQ(epic->PickableIngredients().size(), 3u);
    EXPECT_EQ(epic->PickableIngredients()[0].Get(), flasks[4]);
    // Only the shown carousel has its SwipeBlock callback set; once another replaces it, the
    // callback is empty again.
    EXPECT_EQ(epic->SwipeBlock ? 1 : 0, 1);

    ASSERT_TRUE(selector->IsInShowProcess());
    // Even an immediate launch counts as a change under way for a moment, and the next launch
    // would be refused without these frames.
    world.StepFrames(2);
    EXPECT_FALSE(selector->IsInShowProcess());
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    EXPECT_FALSE(epic->gameObject()->activeSelf());
    EXPECT_FALSE(epic->SwipeBlock);
    EXPECT_EQ(common->PickableIngredients().size(), 4u);
}

TEST_F(IngredientSelectorTest, RefusesTheShownCarouselAChangeUnderWayAndAMissingOne) {
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    world.StepFrames(2);
    EXPECT_FALSE(selector->LaunchSwiper(Type::Common, flasks, false));
    EXPECT_EQ(selector->ActiveIngredientSwiper(), common);

    ASSERT_TRUE(selector->LaunchSwiper(Type::Epic, flasks, false));
    world.StepFrames(1);
    EXPECT_FALSE(selector->LaunchSwiper(Type::Common, flasks, false));
    EXPECT_EQ(selector->ActiveIngredientSwiper(), epic);

    // Epic is still the active carousel when its entry goes, so this also shows that common can
    // take over from a carousel that is no longer listed.
    selector->swipers.pop_back();  // no epic carousel any more
    world.RunFor(0.5);
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    world.StepFrames(2);
    engine::LogCapture log;
    EXPECT_FALSE(selector->LaunchSwiper(Type::Epic, flasks, true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Swiper of type Epic is not found."));
    EXPECT_EQ(selector->ActiveIngredientSwiper(), common);
}

TEST_F(IngredientSelectorTest, AnAnimatedChangeSlidesOneCarouselOutAndTheOtherIn) {
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    world.StepFrames(2);
    ASSERT_TRUE(selector->LaunchSwiper(Type::Epic, flasks, false));
    // Epic enters from its own parking spot at x 3 while common leaves towards x -3, so the two
    // move the same way; at 0.1 s both are on their way, and by 0.3 s both have arrived.
    EXPECT_NEAR(epic->transform()->localPosition().x, 3.0f, 1e-5f);  // from its parking spot
    world.RunFor(0.1);
    EXPECT_GT(epic->transform()->localPosition().x, 0.1f);
    EXPECT_LT(epic->transform()->localPosition().x, 2.9f);
    EXPECT_TRUE(common->gameObject()->activeSelf()) << "still leaving";
    EXPECT_TRUE(selector->IsInShowProcess());

    world.RunFor(0.2);
    EXPECT_NEAR(epic->transform()->localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(common->transform()->localPosition().x, -3.0f, 1e-5f);
    EXPECT_FALSE(common->gameObject()->activeSelf());
    EXPECT_FALSE(selector->IsInShowProcess());
    EXPECT_EQ(closest->ClosestIngredientSpot() != nullptr, true);
}

TEST_F(IngredientSelectorTest, SwitchingBackBeforeTheOldCarouselHasLeftKeepsItShown) {
    // After 0.3 s epic has arrived, so a new launch is accepted, but common is only halfway
    // through its 0.6 s exit. The end of that exit must not switch common off after it has been
    // called back, which the 1 s run leaves time to show.
    selector->hideDuration = 0.6f;  // leaves slower than the new one arrives
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    world.StepFrames(2);
    ASSERT_TRUE(selector->LaunchSwiper(Type::Epic, flasks, false));
    world.RunFor(0.3);
    EXPECT_TRUE(common->IsBlocked()) << "a leaving carousel does not follow the finger";
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, false));
    world.RunFor(1.0);
    EXPECT_TRUE(common->gameObject()->activeSelf());
    EXPECT_FALSE(common->IsBlocked());
    EXPECT_NEAR(common->transform()->localPosition().x, 0.0f, 1e-5f);
    EXPECT_FALSE(epic->gameObject()->activeSelf());
}

TEST_F(IngredientSelectorTest, TheBoxMovesBetweenItsPointsWhichStayPut) {
    // The points were authored under the box but now hang under the laboratory; as children of the
    // box they would move along with it and it could never reach them.
    EXPECT_EQ(selector->choosePoint->parent(), &laboratory.transform());
    EXPECT_EQ(selector->injectingPoint->parent(), &laboratory.transform());
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    world.RunFor(0.35);
    EXPECT_NEAR(glm::distance(box.transform().position(), kChoose), 0.0f, 1e-4f);

    common->OnBeginDragOverSwiper.Invoke(false);  // a drag elsewhere lowers the box
    world.RunFor(0.35);
    EXPECT_NEAR(glm::distance(box.transform().position(), kInjecting), 0.0f, 1e-4f);
    common->OnEndDragSwiper.Invoke();
    world.RunFor(0.35);
    EXPECT_NEAR(glm::distance(box.transform().position(), kChoose), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(selector->choosePoint->position(), kChoose), 0.0f, 1e-5f);
}

TEST_F(IngredientSelectorTest, BlocksSwipesWhileAFlaskIsPickedOrTouchIsBlocked) {
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    EXPECT_FALSE(common->SwipeBlock());
    // Each condition is raised alone and lowered again, so every one is shown to block by itself.
    // The flags on Ingredient and Injector are static and would otherwise carry over into the next
    // check.
    Ingredient::isPicked = true;
    EXPECT_TRUE(common->SwipeBlock());
    Ingredient::isPicked = false;
    Injector::isBlockTouch = true;
    EXPECT_TRUE(common->SwipeBlock());
    Injector::isBlockTouch = false;
    picker->IsTapTutorial = true;
    EXPECT_TRUE(common->SwipeBlock());
    picker->IsTapTutorial = false;

    // The connection runs both ways: the picker asks whether the carousel's swipe tutorial is on,
    // and the carousel asks the picker how many flasks have been picked.
    ASSERT_TRUE(picker->TutorialBlock);
    EXPECT_FALSE(picker->TutorialBlock());
    common->IsSwipeTutorial = true;
    EXPECT_TRUE(picker->TutorialBlock());
    picker->CountOfPickedIngredient = 1;
    EXPECT_EQ(common->OnTapTutorial(), 1);
}

TEST_F(IngredientSelectorTest, ARemoteFlaskIsScrolledToTheCentreBeforeItIsPicked) {
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    world.RunFor(0.3);
    bool picked = false;
    // Raises the picker's event directly, without a tap; the completion may run only once the
    // flask's spot has reached x 0.
    picker->OnPickRemoteIngredient.Invoke(*flasks[2], [&picked] { picked = true; });
    EXPECT_FALSE(picked);
    world.RunFor(0.2);
    EXPECT_TRUE(picked);
    EXPECT_NEAR(flasks[2]->transform()->parent()->localPosition().x, 0.0f, 1e-5f);
}

TEST_F(IngredientSelectorTest, AHiddenAndShownBoxShowsACarouselAgainOnTheNextLaunch) {
    ASSERT_TRUE(selector->LaunchSwiper(Type::Common, flasks, false));
    world.StepFrames(2);  // hidden in the middle of the change
    // Hiding the box must also drop the active carousel and the unfinished change. If either
    // survived, the launch of the same carousel below would be refused.
    box.SetActive(false);
    EXPECT_FALSE(common->gameObject()->activeSelf());
    EXPECT_FALSE(picker->TutorialBlock);
    box.SetActive(true);
    EXPECT_TRUE(selector->LaunchSwiper(Type::Common, flasks, true));
    EXPECT_TRUE(common->gameObject()->activeSelf());
}

TEST_F(IngredientSelectorTest, LaunchSelectorShowsEveryCarouselInTurnAndLeavesTheLast) {
    // The carousels are launched in the order of the swipers list, so epic ends up active, while
    // common keeps the flasks it was given on the way.
    selector->LaunchSelector(flasks);
    EXPECT_EQ(selector->ActiveIngredientSwiper(), epic);
    EXPECT_EQ(common->PickableIngredients().size(), 4u);
    EXPECT_EQ(epic->PickableIngredients().size(), 3u);
    selector->ClearSwipersSpawnIndexes();
    EXPECT_EQ(common->SpawnIndex, 0);
    EXPECT_EQ(epic->SpawnIndex, 0);
}

}  // namespace
