/*
 * Checks how a tap becomes a picked flask: a world point just above a flask is projected to the
 * screen and handed to the picker, and the outcome is read from its last picked flask, its count
 * and the class-wide Ingredient::isPicked. The rig's SetUp supplies the world, laboratory and
 * injector, so it runs before the camera and picker are added. Each test launches the picker with
 * a list of flasks before tapping, and the tutorial flags saved by then decide whether the tap
 * tutorial limits the choice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "game/laboratory/IngredientPicker.hpp"
#include "tests/game/laboratory/FlaskTestRig.hpp"

using namespace splice;
using splice::testing::FlaskTestRig;

namespace {

// Flasks on carousel spots in front of a camera at (0, 0.2, -5) looking along +Z; taps go through
// the real ray cast.
class IngredientPickerTest : public FlaskTestRig {
protected:
    void SetUp() override {
        FlaskTestRig::SetUp();
        engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0.0f, 0.2f, -5.0f});
        camera = cameraObject.AddComponent<engine::Camera>();
        picker = world.CreateGameObject("Picker").AddComponent<IngredientPicker>();
    }

    // The x offset sits on the spot and not on the flask, so a test can change the flask's own
    // local position independently.
    Ingredient& OnSpot(const char* ingredient, IngredientType type, float spotX) {
        engine::GameObject& spot = world.CreateGameObject("IngredientSpot");
        spot.transform().SetLocalPosition({spotX, 0.0f, 0.0f});
        Ingredient& flask = MakeFlask(ingredient, type);
        flask.transform()->SetParent(&spot.transform(), false);
        return flask;
    }

    // Aims 0.2 above the flask's origin, which for a spot at y 0 is level with the camera, and
    // drops the depth from the projected point.
    void Tap(const Ingredient& flask) {
        const glm::vec3 at = flask.transform()->position() + glm::vec3(0.0f, 0.2f, 0.0f);
        picker->CheckForPickIngredient(glm::vec2(camera->WorldToScreenPoint(at)));
    }

    // Completes a flask that a tap has already picked. At 60 frames a second, 0.35 s gives the
    // injector 21 frames to take it; StopTakeLiquid must precede GiveLiquid so that only the test
    // plays the draw.
    void Finish(Ingredient& flask) {
        RunFor(0.35f);
        injector->StopTakeLiquid();
        flask.GiveLiquid();
        RunFor(0.55f);
    }

    const PlayerData::Tutorial& Flags() { return playerData.data().tutorials.Value(); }

    engine::Camera* camera = nullptr;
    IngredientPicker* picker = nullptr;
};

TEST_F(IngredientPickerTest, TheTapTutorialAllowsTheFlasksInTurnAndSavesBothFlagsOnTheSecond) {
    Ingredient& first = OnSpot("Frog", IngredientType::Open, 0.0f);
    Ingredient& second = OnSpot("Cheetah", IngredientType::Open, 0.6f);
    picker->Launch({&first, &second});
    EXPECT_TRUE(picker->IsTapTutorial);

    Tap(second);
    EXPECT_FALSE(Ingredient::isPicked) << "only the first flask may be picked now";
    Tap(first);
    EXPECT_TRUE(Ingredient::isPicked);
    EXPECT_EQ(picker->LastPickedIngredient(), &first);
    EXPECT_FALSE(picker->IsTapTutorial);
    EXPECT_EQ(picker->CountOfPickedIngredient, 1);
    EXPECT_FALSE(Flags().tapIngredientShowed) << "the first flask does not save the flags";
    // The first flask has to be finished here, or isPicked would still be true and the blocked tap
    // below would prove nothing.
    Finish(first);

    bool blocked = true;
    picker->TutorialBlock = [&] { return blocked; };
    Tap(second);
    EXPECT_FALSE(Ingredient::isPicked) << "the swipe tutorial blocks picking";
    blocked = false;

    std::function<void()> whenCentred;
    // Plays the carousel's part, but keeps the completion instead of scrolling, so the test
    // decides when the pick goes through.
    picker->OnPickRemoteIngredient.Subscribe([&](Ingredient& flask, std::function<void()> done) {
        EXPECT_EQ(&flask, &second);
        whenCentred = std::move(done);
    });
    Tap(second);
    ASSERT_TRUE(whenCentred) << "an off-centre flask is scrolled to the centre first";
    EXPECT_FALSE(Ingredient::isPicked);
    whenCentred();
    EXPECT_TRUE(Ingredient::isPicked);
    EXPECT_EQ(picker->CountOfPickedIngredient, 2);
    EXPECT_TRUE(Flags().tapIngredientShowed);
    EXPECT_TRUE(Flags().swipeIngredientsShowed);
    EXPECT_TRUE(IngredientPicker::IsTutorialShowed());
}

TEST_F(IngredientPickerTest, TapsOnNothingOrOffTheScreenPickNothingAndPaidFlasksDoNotCount) {
    playerData.data().tutorials.SetValue(
        {.swipeIngredientsShowed = true, .tapIngredientShowed = true});
    Ingredient& closed = OnSpot("Shark", IngredientType::Closed, 0.0f);
    Ingredient& open = OnSpot("Frog", IngredientType::Open, 0.6f);
    picker->Launch({&open, &closed});
    EXPECT_FALSE(picker->IsTapTutorial);

    picker->CheckForPickIngredient({-10.0f, 480.0f});
    picker->CheckForPickIngredient({270.0f, 950.0f});  // empty space above the flasks
    EXPECT_EQ(picker->LastPickedIngredient(), nullptr);

    Tap(closed);
    EXPECT_EQ(picker->LastPickedIngredient(), &closed);
    EXPECT_EQ(picker->CountOfPickedIngredient, 0) << "a closed flask stays closed";
    EXPECT_FALSE(Ingredient::isPicked);
    picker->RemovePickedIngredient();
    EXPECT_EQ(picker->LastPickedIngredient(), nullptr);
}

TEST_F(IngredientPickerTest, ADragOverTheCarouselSendsTheLastFlaskHome) {
    playerData.data().tutorials.SetValue(
        {.swipeIngredientsShowed = true, .tapIngredientShowed = true});
    Ingredient& flask = OnSpot("Frog", IngredientType::Reward, 0.0f);
    picker->Launch({&flask});
    // Moves the flask off startLocalPosition so that going home is visible: a drag reported as off
    // the carousel (false) must leave it at z 0.2, and only one over the carousel (true) returns
    // it.
    flask.transform()->SetLocalPosition({0.0f, 0.0f, 0.2f});
    Tap(flask);
    ASSERT_EQ(picker->LastPickedIngredient(), &flask);
    picker->OnBeginDragOverSwiperHandler(false);
    RunFor(0.35f);
    EXPECT_EQ(flask.transform()->localPosition(), glm::vec3(0.0f, 0.0f, 0.2f));
    picker->OnBeginDragOverSwiperHandler(true);
    RunFor(0.35f);
    EXPECT_EQ(flask.transform()->localPosition(), flask.startLocalPosition);
}

TEST_F(IngredientPickerTest, LaunchingWithNoFlasksIsAnErrorThatKeepsTheList) {
    Ingredient& flask = OnSpot("Frog", IngredientType::Open, 0.0f);
    picker->Launch({&flask});
    engine::LogCapture log;
    // The earlier launch left one flask in the list, so a size of 1 afterwards tells a refused
    // launch from one that cleared it.
    picker->Launch({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No ingredients to pick."));
    EXPECT_EQ(picker->PickableIngredients().size(), 1u);
}

}  // namespace
