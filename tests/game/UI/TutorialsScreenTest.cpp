/*
 * Drives the tutorial hints through their container in an engine world. ShowTutorial and
 * HideTutorial pick a hint by its class, and the bool they take, like Hide's, means at once when
 * true and animated when false. A fade-in ends by showing the hint's hand, and a later show or
 * hide has to override a fade still running. The tests step the world partway into a fade and then
 * past its end, reading alpha and active state; the last test runs the looping hand motion by
 * itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/TutorialHandMotion.hpp"
#include "game/UI/TutorialsScreen.hpp"

using namespace splice;
using engine::GameObject;

namespace {

class TutorialsScreenTest : public ::testing::Test {
protected:
    TutorialsScreenTest() {
        GameObject& root = world.CreateGameObject("TutorialsScreen");
        root.AddComponent<engine::RectTransform>()->Stretch();
        containerGroup = root.AddComponent<engine::CanvasGroup>();
        container = root.AddComponent<TutorialsScreen>();
        tapToPlay = AddHint<TapToPlayTutorialScreen>("TapToPlay", root);
        tapIngredient = AddHint<TapOnIngredientTutorialScreen>("TapIngredient", root);
        container->Hide(true);  // as the screen manager's set-up does
    }

    // Each hint gets its own CanvasGroup, so its alpha can be read apart from the container's, and
    // a hand as a child object. The hint's hand field is a raw pointer to an object created in the
    // world.
    template <typename T>
    T* AddHint(const std::string& name, GameObject& parent) {
        GameObject& object = world.CreateGameObject(name, &parent.transform());
        object.AddComponent<engine::RectTransform>()->Stretch();
        object.AddComponent<engine::CanvasGroup>();
        GameObject& hand = world.CreateGameObject(name + "Hand", &object.transform());
        hand.AddComponent<engine::RectTransform>();
        T* hint = object.AddComponent<T>();
        hint->hand = &hand;
        return hint;
    }
    static float Alpha(const engine::Component* component) {
        return component->GetComponent<engine::CanvasGroup>()->alpha;
    }
    static bool Active(const engine::Component* component) {
        return component->gameObject()->activeSelf();
    }
    static bool HandShown(const TutorialScreen* hint) { return hint->hand->activeSelf(); }

    // Frames of 0.05 s: RunFor(0.15) is 3 frames, in the middle of a fade, and 0.35 s in all is
    // past its end.
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.05f}};
    engine::CanvasGroup* containerGroup = nullptr;
    TutorialsScreen* container = nullptr;
    TapToPlayTutorialScreen* tapToPlay = nullptr;
    TapOnIngredientTutorialScreen* tapIngredient = nullptr;
};

TEST_F(TutorialsScreenTest, AHintShownWhileHiddenShowsTheContainerAtOnceThenFadesInItsHandLast) {
    ASSERT_FALSE(Active(container));
    ASSERT_FALSE(Active(tapIngredient));
    container->ShowTutorial<TapOnIngredientTutorialScreen>(false);
    EXPECT_TRUE(Active(container));
    EXPECT_FLOAT_EQ(containerGroup->alpha, 1.0f) << "the container appears at full opacity";
    EXPECT_TRUE(Active(tapIngredient));
    EXPECT_FALSE(Active(tapToPlay)) << "only the asked hint shows";

    world.RunFor(0.15);
    EXPECT_GT(Alpha(tapIngredient), 0.2f);
    EXPECT_LT(Alpha(tapIngredient), 1.0f);
    EXPECT_FALSE(HandShown(tapIngredient)) << "the hand waits for the fade";

    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(Alpha(tapIngredient), 1.0f);
    EXPECT_TRUE(HandShown(tapIngredient));
    EXPECT_EQ(container->GetTutorialScreen<TapOnIngredientTutorialScreen>(), tapIngredient);
}

TEST_F(TutorialsScreenTest, HidingTheContainerWithAnimationFadesTheShowingHintToo) {
    container->ShowTutorial<TapToPlayTutorialScreen>(true);
    ASSERT_TRUE(HandShown(tapToPlay));
    // The hand is already up here, so the run also proves that hiding takes it down again. At 0.15
    // s both alphas are falling and the container is still active; at 0.35 s both objects are off.
    container->Hide(false);
    world.RunFor(0.15);
    EXPECT_LT(Alpha(tapToPlay), 1.0f) << "the hint fades with the container";
    EXPECT_LT(containerGroup->alpha, 1.0f);
    EXPECT_TRUE(Active(container));

    world.RunFor(0.2);
    EXPECT_FALSE(Active(container));
    EXPECT_FALSE(Active(tapToPlay));
    EXPECT_FLOAT_EQ(Alpha(tapToPlay), 0.0f);
    EXPECT_FLOAT_EQ(containerGroup->alpha, 0.0f);
    EXPECT_FALSE(HandShown(tapToPlay));
}

TEST_F(TutorialsScreenTest, AHintAskedForWhileTheContainerFadesOutStaysOnScreen) {
    container->ShowTutorial<TapToPlayTutorialScreen>(true);
    container->Hide(false);
    // Two frames in, the fade-out is still going. The 0.5 s after the new request is longer than
    // the rest of it, so a fade that had not been stopped would have switched the container off by
    // the time of the checks.
    world.RunFor(0.1);
    container->ShowTutorial<TapOnIngredientTutorialScreen>(false);
    world.RunFor(0.5);
    EXPECT_TRUE(Active(container));
    EXPECT_FLOAT_EQ(containerGroup->alpha, 1.0f);
    EXPECT_TRUE(Active(tapIngredient));
    EXPECT_TRUE(HandShown(tapIngredient));
}

TEST_F(TutorialsScreenTest, TheLastShowOrHideOfAHintWins) {
    container->ShowTutorial<TapToPlayTutorialScreen>(false);
    world.RunFor(0.1);
    // Cuts the fade-in at 0.1 s, before its end would have shown the hand; the following 0.5 s is
    // long enough to reveal a leftover callback.
    container->HideTutorial<TapToPlayTutorialScreen>(false);
    world.RunFor(0.5);
    EXPECT_FALSE(Active(tapToPlay));
    EXPECT_FALSE(HandShown(tapToPlay)) << "the killed fade-in never shows the hand";
    EXPECT_FALSE(tapToPlay->IsShowing());
    EXPECT_TRUE(Active(container)) << "hiding one hint leaves the container";

    container->ShowTutorial<TapToPlayTutorialScreen>(false);
    world.RunFor(0.1);
    // An immediate show over a running fade: no frame follows, so the full alpha and the hand must
    // be set in the call itself.
    container->ShowTutorial<TapToPlayTutorialScreen>(true);
    EXPECT_FLOAT_EQ(Alpha(tapToPlay), 1.0f);
    EXPECT_TRUE(HandShown(tapToPlay));
    EXPECT_TRUE(tapToPlay->IsShowing());
}

TEST_F(TutorialsScreenTest, AClassWithNoHintIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    // The fixture adds just the TapToPlay and TapOnIngredient hints, so this class has no match.
    // The message must carry the class name.
    container->ShowTutorial<TapToHitTutorialScreen>(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Couldn't find tutorial of this type TapToHitTutorialScreen"));
    EXPECT_FALSE(Active(container)) << "nothing is shown for a missing hint";

    log.Clear();
    container->HideTutorial<MoveInjectorTutorialScreen>(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Couldn't find tutorial of this type MoveInjectorTutorialScreen"));

    log.Clear();
    EXPECT_EQ(container->GetTutorialScreen<SwipeIngredientsTutorialScreen>(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No such a tutorial in tutorial list"));
}

TEST_F(TutorialsScreenTest, TheHandRectangleFallsBackToTheHintsOwn) {
    EXPECT_EQ(tapToPlay->Hand(), tapToPlay->hand->GetComponent<engine::RectTransform>());
    GameObject& bare = world.CreateGameObject("Bare", container->transform());
    auto* ownRect = bare.AddComponent<engine::RectTransform>();
    // Its hand is never set here, so Hand() returns the RectTransform on the hint's own object.
    auto* handless = bare.AddComponent<TapToHitTutorialScreen>();
    EXPECT_EQ(handless->Hand(), ownRect);
}

TEST_F(TutorialsScreenTest, TheHandCanBePointedAtAnotherRectangleOnTheScreen) {
    container->gameObject()->AddComponent<engine::Canvas>();
    // The button sits outside the container with anchors of its own, so its anchoredPosition
    // cannot simply be copied to the hand. The comparison is therefore between the centres of the
    // two screen rectangles.
    GameObject& button = world.CreateGameObject("PlayButton");
    auto* buttonRect = button.AddComponent<engine::RectTransform>();
    buttonRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    buttonRect->anchoredPosition = {120.0f, 165.0f};
    buttonRect->sizeDelta = {40.0f, 40.0f};
    tapToPlay->hand->transform().SetLocalPosition({15.0f, -30.0f, 0.0f});

    tapToPlay->PointHandAt(*buttonRect);
    const engine::UiRect target = buttonRect->ScreenRect();
    const engine::UiRect hand = tapToPlay->Hand()->ScreenRect();
    EXPECT_NEAR(hand.x + hand.width / 2, target.x + target.width / 2, 0.01f);
    EXPECT_NEAR(hand.y + hand.height / 2, target.y + target.height / 2, 0.01f);
}

TEST(TutorialHandMotionTest, ASlideRunsFromItsStartToItsEndAndFadesBeforeLooping) {
    engine::World world{engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.05f}};
    GameObject& hand = world.CreateGameObject("Hand");
    // The fields are set before activation because the start position is applied when the object
    // is switched on, before a frame runs.
    hand.SetActive(false);
    auto* rect = hand.AddComponent<engine::RectTransform>();
    auto* image = hand.AddComponent<engine::Image>();
    auto* motion = hand.AddComponent<TutorialHandMotion>();
    motion->motion = TutorialHandMotion::Motion::Slide;
    motion->from = {300.0f, 0.0f};
    motion->to = {-300.0f, 0.0f};
    motion->period = 1.0f;
    hand.SetActive(true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 300.0f) << "a shown hand starts at the start";

    // With a period of 1 s the checks fall at 0.45 s, mid-slide; at 0.95 s, when x has reached its
    // end and the alpha is below half; and at 1.15 s, which is 0.15 s into the second loop, with x
    // back within 50 of its start at 300 and the alpha at 1.
    world.RunFor(0.45);
    EXPECT_LT(rect->anchoredPosition.x, 300.0f);
    EXPECT_GT(rect->anchoredPosition.x, -300.0f);
    EXPECT_LT(hand.transform().localScale().x, 1.0f) << "pressed while sliding";
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -300.0f);
    EXPECT_LT(image->color.w, 0.5f) << "lifts and fades at the end";
    world.RunFor(0.2);
    EXPECT_GT(rect->anchoredPosition.x, 250.0f) << "loops back to the start";
    EXPECT_FLOAT_EQ(image->color.w, 1.0f);

    hand.SetActive(false);
    const float stopped = rect->anchoredPosition.x;
    world.RunFor(0.3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, stopped) << "a hidden hand does not move";
}

}  // namespace
