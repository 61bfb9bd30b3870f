/*
 * Builds the laboratory's authored templates and checks what their components do to scale, alpha,
 * active flags, sibling order and tab events. The tests get a component from Build, drive it
 * through calls such as Show, Lock or onClick.Invoke, and let the world run with RunFor wherever a
 * value needs frames to settle. Reading a tweened value too early would catch it half way, so the
 * waits are part of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/AnimatorButtonLook.hpp"
#include "game/UI/IngredientsSwitchWidget.hpp"
#include "game/UI/LaboratoryScreen.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"
#include "game/laboratory/IngredientSelectPanel.hpp"
#include "tests/game/UI/LaboratoryScreensFixture.hpp"

using namespace splice;

namespace {

class LaboratoryScreenTest : public labtest::LaboratoryScreensFixture {};

TEST_F(LaboratoryScreenTest, ShowingTheScreenShowsThe3DPlayButtonWhoseLookFollowsItsStates) {
    LaboratoryScreen* screen = Build<LaboratoryScreen>("LaboratoryScreen");
    ButtonPlayLaboratory* play = screen->ButtonPlay();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(screen->UndoButton(), nullptr);
    ASSERT_NE(play->TutorialPoint(), nullptr);
    screen->Hide(true);
    screen->Show(false);
    RunFor(0.32f);
    // 0.32 s is 16 frames of 0.02 s, by which time the fade started by Show(false) has to be
    // complete.
    EXPECT_FLOAT_EQ(screen->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    // The screen uses the 3D button in place of the flat one, so exactly one of the two objects is
    // active.
    EXPECT_FALSE(play->playButton->gameObject()->activeSelf());
    engine::GameObject& solid = *play->playButton3D->gameObject();
    ASSERT_TRUE(solid.activeSelf());
    const AnimatorButtonLook* look = solid.GetComponent<AnimatorButtonLook>();
    ASSERT_NE(look, nullptr);
    // Both lambdas read the component again on each call, because the values change with every
    // RunFor.
    auto scale = [&] { return solid.transform().localScale().x; };
    auto alpha = [&] { return solid.GetComponent<engine::CanvasGroup>()->alpha; };

    RunFor(0.1f);
    EXPECT_FLOAT_EQ(scale(), 0.0f);  // hidden until the laboratory shows it
    play->ShowButton();
    RunFor(0.3f);
    EXPECT_NEAR(scale(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    play->Lock();
    RunFor(0.3f);
    EXPECT_LT(alpha(), 0.75f);

    // The button is unlocked before the click, so the click is made from the normal state and not
    // from the dimmed one.
    play->Unlock();
    RunFor(0.3f);
    play->playButton3D->onClick.Invoke();
    // Three frames are enough to see the dip; the 0.6 s that follow let the button shrink away and
    // end in Hide.
    RunFor(0.06f);
    EXPECT_LT(scale(), 0.97f);  // the press dip
    RunFor(0.6f);
    EXPECT_EQ(play->state, ButtonPlayLaboratory::State::Hide);
    EXPECT_NEAR(scale(), 0.0f, 1e-4f);
    // A button scaled to zero must also stop taking raycasts, or its group could still block taps.
    EXPECT_FALSE(solid.GetComponent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST_F(LaboratoryScreenTest, TheResetButtonLooksDimUntilEnabled) {
    // The level is stored before the build, so code that reads it while the screen starts up
    // already finds 2.
    player.data().level.SetValue(2);
    LaboratoryScreen* screen = Build<LaboratoryScreen>("LaboratoryScreen");
    screen->Show(true);
    ButtonResetLaboratory* reset = screen->UndoButton();
    engine::CanvasGroup* group = reset->GetComponent<engine::CanvasGroup>();
    RunFor(0.1f);
    EXPECT_LT(group->alpha, 0.75f);
    reset->Enable();
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(LaboratoryScreenTest, TheLoadingScreenComesInFrontOfItsSiblingsWhenShown) {
    LoadingScreen* loading = Build<LoadingScreen>("LoadingScreen");
    // Built second, this screen becomes the last sibling and the loading screen begins at index 0,
    // behind it.
    Build<LaboratoryScreen>("LaboratoryScreen");
    EXPECT_EQ(canvas->transform().GetChild(0), loading->transform());
    loading->Show(true);
    EXPECT_EQ(canvas->transform().GetChild(canvas->transform().childCount() - 1),
              loading->transform());
    EXPECT_FLOAT_EQ(loading->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

TEST_F(LaboratoryScreenTest, TheSwitchInitialisesItsPanelWithBothTabsAndRaisesTheirTaps) {
    IngredientsSwitchWidget* widget = Build<IngredientsSwitchWidget>("IngredientsSwitchWidget");
    // Checked before the getter is called, because the getter itself can initialise the panel.
    EXPECT_TRUE(widget->selectPanelInitialized);
    EXPECT_NE(widget->IngredientSelectPanel(), nullptr);
    ASSERT_NE(widget->commonButtonTMP.Get(), nullptr);
    EXPECT_EQ(widget->commonButtonTMP->text, "COMMON");
    EXPECT_EQ(widget->epicButtonTMP->text, "EPIC");
    EXPECT_NE(widget->epicSelectionImage.Get(), nullptr);

    int common = 0;
    int epic = 0;
    widget->OnCommonButtonClicked.Subscribe([&] { ++common; });
    widget->OnEpicButtonClicked.Subscribe([&] { ++epic; });
    // One tap on common and two on epic give different counts, so crossed events would show up as
    // 2 and 1.
    widget->commonButton->onClick.Invoke();
    widget->epicButton->onClick.Invoke();
    widget->epicButton->onClick.Invoke();
    EXPECT_EQ(common, 1);
    EXPECT_EQ(epic, 2);

    widget->SetSwitcherInteract(false);
    EXPECT_FALSE(widget->commonButton->interactable);
    EXPECT_FALSE(widget->epicButton->interactable);
    widget->SetSwitcherInteract(true);
    EXPECT_TRUE(widget->commonButton->interactable && widget->epicButton->interactable);
}

TEST_F(LaboratoryScreenTest, ASwitchWhosePanelComesLateIsInitialisedOnFirstAsk) {
    // The widget is added to an inactive object and activated while ingredientSelectPanel is still
    // unset, so activation has no panel to initialise.
    engine::GameObject& object = world->CreateGameObject("Switch", &canvas->transform());
    object.SetActive(false);
    auto* widget = object.AddComponent<IngredientsSwitchWidget>();
    object.SetActive(true);
    EXPECT_FALSE(widget->selectPanelInitialized);
    EXPECT_EQ(widget->IngredientSelectPanel(), nullptr);

    engine::GameObject& stripe = world->CreateGameObject("Stripe", &object.transform());
    widget->ingredientSelectPanel = stripe.AddComponent<IngredientSelectPanel>();
    // Assigning the field does not initialise anything; this call does, which is why the flag is
    // read after it.
    EXPECT_NE(widget->IngredientSelectPanel(), nullptr);
    EXPECT_TRUE(widget->selectPanelInitialized);
}

}  // namespace
