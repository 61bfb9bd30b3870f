/*
 * Moves a small set of screens between compositions and checks which elements get shown, hidden or
 * left alone, then covers tap routing and step sequences. The recording elements append their
 * Show, Hide and end callbacks to one list owned by the fixture, so tests can compare the exact
 * order of calls. The fixture builds the hierarchy first and adds UIScreens after it, because
 * set-up collects the elements at that moment; compositions follow, and the list is emptied last.
 * Fades take world time, so final alpha and active states are read only after the world has been
 * run forward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/UI/TemplateScreen.hpp"
#include "game/UI/UIScreens.hpp"

using namespace splice;
using engine::GameObject;

namespace {

using Calls = std::vector<std::string>;

struct RecordingScreen : TemplateScreen {
    std::string label;
    Calls* calls = nullptr;
    RecordingScreen(std::string l, Calls* c) : label(std::move(l)), calls(c) {}
    void Show(bool immediately) override {
        calls->push_back(label + (immediately ? ".Show(now)" : ".Show"));
        TemplateScreen::Show(immediately);
    }
    void Hide(bool immediately) override {
        calls->push_back(label + (immediately ? ".Hide(now)" : ".Hide"));
        TemplateScreen::Hide(immediately);
    }
    void OnEndShow() override { calls->push_back(label + ".OnEndShow"); }
    // Still calls the base version after logging, so the end of a hide keeps its normal effect
    // while being recorded.
    void OnEndHide() override {
        calls->push_back(label + ".OnEndHide");
        TemplateScreen::OnEndHide();
    }
    float alpha() { return Group().alpha; }
};

// A separate type lets a lookup by type single out runner. It derives from RecordingScreen, so it
// also counts as one of those, and a lookup for the base type depends on element order.
struct OtherScreen : RecordingScreen {
    using RecordingScreen::RecordingScreen;
};

class UIScreensTest : public ::testing::Test {
protected:
    UIScreensTest() {
        GameObject& root = world.CreateGameObject("UI");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        raycaster = root.AddComponent<engine::GraphicRaycaster>();
        lab = AddScreen<RecordingScreen>("lab", root);
        shared = AddScreen<RecordingScreen>("shared", root);
        runner = AddScreen<OtherScreen>("runner", root);
        GameObject& folder = world.CreateGameObject("Inactive", &root.transform());
        // Switched off before its child is added, so hidden sits under an inactive parent and
        // shows that set-up searches inactive branches as well.
        folder.SetActive(false);
        hidden = AddScreen<RecordingScreen>("hidden", folder);
        screens = root.AddComponent<UIScreens>();  // registers and sets up now
        Compose(TypeScreen::LABORATORY_SCREEN, {lab, shared});
        Compose(TypeScreen::RUNNER_SCREEN, {shared, runner});
        // Drops whatever set-up logged, so each test compares only the calls it causes itself.
        calls.clear();
    }
    template <typename T>
    T* AddScreen(const std::string& name, GameObject& parent) {
        GameObject& object = world.CreateGameObject(name, &parent.transform());
        object.AddComponent<engine::RectTransform>()->Stretch();
        return object.AddComponent<T>(name, &calls);
    }
    void Compose(TypeScreen type, std::vector<IScreenElement*> members) {
        UIScreens::CompositionScreen composition;
        composition.type = type;
        for (IScreenElement* member : members) {
            composition.elements.push_back({true, member});
        }
        screens->compositions.push_back(composition);
    }
    // Unwraps the references into plain pointers in their stored order, so a comparison with a
    // literal vector checks order as well as membership.
    std::vector<IScreenElement*> Shown() const {
        std::vector<IScreenElement*> out;
        for (const auto& element : screens->ShownElements()) {
            out.push_back(element.Get());
        }
        return out;
    }

    engine::World world;
    Calls calls;
    engine::GraphicRaycaster* raycaster = nullptr;
    RecordingScreen* lab = nullptr;
    RecordingScreen* shared = nullptr;
    OtherScreen* runner = nullptr;
    RecordingScreen* hidden = nullptr;
    UIScreens* screens = nullptr;
};

TEST_F(UIScreensTest, SetupFindsEveryElementAndHidesItAtOnce) {
    ASSERT_EQ(screens->GetElements().size(), 4u);
    EXPECT_EQ(screens->GetElements()[3].Get(), hidden);  // inactive ones too, in order
    EXPECT_FALSE(lab->gameObject()->activeSelf());
    EXPECT_EQ(lab->alpha(), 0.0f);
    EXPECT_EQ(UIScreens::Instance(), screens);
    EXPECT_EQ(screens->GetElement<OtherScreen>(), runner);
    // Lab, shared, hidden and the derived runner all match this type; the first one in element
    // order is returned.
    EXPECT_EQ(screens->GetElement<RecordingScreen>(), lab);
    // The fixture class is not a screen, so no element can match and the lookup gives null.
    EXPECT_EQ(screens->GetElement<UIScreensTest>(), nullptr);
    EXPECT_TRUE(screens->ShownElements().empty());
}

TEST_F(UIScreensTest, SwitchingKeepsSharedElementsAndFadesTheLeavingOnesOut) {
    screens->GoToScreen(TypeScreen::LABORATORY_SCREEN, false);
    EXPECT_EQ(calls, (Calls{"lab.Show", "shared.Show"}));
    EXPECT_TRUE(lab->gameObject()->activeSelf());
    // The end callbacks come only when the fades have run, which 0.32 seconds is enough for, and
    // in the order the shows began.
    world.RunFor(0.32);
    EXPECT_FLOAT_EQ(lab->alpha(), 1.0f);
    EXPECT_EQ(calls, (Calls{"lab.Show", "shared.Show", "lab.OnEndShow", "shared.OnEndShow"}));

    calls.clear();
    screens->GoToScreen(TypeScreen::RUNNER_SCREEN, true);
    // The immediate flag reaches only the arriving element: lab gets a plain Hide and fades, while
    // runner appears at once. Shared belongs to both compositions and so gets neither call.
    EXPECT_EQ(calls, (Calls{"lab.Hide", "runner.Show(now)"}));  // shared is left alone
    EXPECT_EQ(screens->CurrentScreen(), TypeScreen::RUNNER_SCREEN);
    EXPECT_EQ(Shown(), (std::vector<IScreenElement*>{shared, runner}));
    EXPECT_FLOAT_EQ(runner->alpha(), 1.0f);
    EXPECT_TRUE(lab->gameObject()->activeSelf());  // still fading out
    world.RunFor(0.32);
    EXPECT_FALSE(lab->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(shared->alpha(), 1.0f);
}

TEST_F(UIScreensTest, NoneHidesEverythingThenShowsItsOwnComposition) {
    screens->GoToScreen(TypeScreen::LABORATORY_SCREEN, true);
    // No composition is registered for NONE yet, so this switch only hides what was shown and
    // leaves the list empty.
    screens->GoToScreen(TypeScreen::NONE, true);
    EXPECT_TRUE(screens->ShownElements().empty());
    Compose(TypeScreen::NONE, {hidden});
    screens->GoToScreen(TypeScreen::LABORATORY_SCREEN, true);
    calls.clear();
    screens->GoToScreen(TypeScreen::NONE, true);
    // Hides come before shows, and the leaving elements fade even though the switch was asked to
    // be immediate.
    EXPECT_EQ(calls, (Calls{"lab.Hide", "shared.Hide", "hidden.Show(now)"}));
    EXPECT_EQ(Shown(), (std::vector<IScreenElement*>{hidden}));
}

TEST_F(UIScreensTest, AnUnknownCompositionLeavesTheScreenAsItIs) {
    screens->GoToScreen(TypeScreen::LABORATORY_SCREEN, true);
    calls.clear();
    // FIGHTING_SCREEN has no composition here. Unlike NONE, that hides nothing, yet the current
    // screen type still moves on.
    screens->GoToScreen(TypeScreen::FIGHTING_SCREEN, false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Shown(), (std::vector<IScreenElement*>{lab, shared}));
    EXPECT_EQ(screens->CurrentScreen(), TypeScreen::FIGHTING_SCREEN);
}

TEST_F(UIScreensTest, ElementsShownDirectlyAreNotHiddenByASwitch) {
    // Shown without going through GoToScreen, so it never enters the shown list. A switch hides
    // only elements from that list, which is why runner outlasts both switches.
    runner->Show(true);
    screens->GoToScreen(TypeScreen::LABORATORY_SCREEN, true);
    screens->GoToScreen(TypeScreen::NONE, true);
    world.RunFor(0.5);
    EXPECT_TRUE(runner->gameObject()->activeSelf());
    EXPECT_FALSE(lab->gameObject()->activeSelf());
}

TEST_F(UIScreensTest, TheLastOfHideAndShowWinsAndTheKilledFadeNeverEnds) {
    lab->Show(true);
    calls.clear();
    // The fade-out is cut off after 0.1 seconds by the next Show. No lab.OnEndHide appears in the
    // expected calls: the replaced fade must not reach its end callback, or it would act on an
    // element that is being shown again.
    lab->Hide(false);
    world.RunFor(0.1);
    const float halfway = lab->alpha();
    EXPECT_LT(halfway, 1.0f);
    lab->Show(false);
    world.RunFor(0.5);
    EXPECT_EQ(calls, (Calls{"lab.Hide", "lab.Show", "lab.OnEndShow"}));
    EXPECT_TRUE(lab->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(lab->alpha(), 1.0f);
}

TEST_F(UIScreensTest, InteractableSwitchesTheTapRouting) {
    screens->SetIsInteractable(false);
    EXPECT_FALSE(raycaster->enabled());
    screens->SetIsInteractable(true);
    EXPECT_TRUE(raycaster->enabled());
}

TEST_F(UIScreensTest, WaitInteractableCountsRealTime) {
    world.time().SetTimeScale(0.0f);
    screens->WaitInteractable(0.5f);
    EXPECT_FALSE(screens->IsInteractable());
    // With the time scale at 0 only real time can end the wait: 0.45 seconds is still short of
    // 0.5, and the further 0.1 brings the total to 0.55.
    world.RunFor(0.45);
    EXPECT_FALSE(raycaster->enabled());
    world.RunFor(0.1);
    EXPECT_TRUE(raycaster->enabled());
    EXPECT_TRUE(screens->IsInteractable());
}

// One step of a sequence, which can pause until NextSquension is called. The name is taken by
// value so the coroutine frame keeps its own copy across suspensions, while the call list stays a
// reference to the caller's.
engine::Routine Step(Calls& calls, std::string name, bool holds) {
    calls.push_back(name + ".begin");
    if (holds) {
        co_await UIScreens::WaitSquension{};
    }
    co_await engine::Wait::NextFrame{};
    calls.push_back(name + ".end");
}

TEST_F(UIScreensTest, SequenceRunsStepsInTurnAndWaitsForNext) {
    std::vector<engine::Routine> steps;
    // Creating a routine does not run its body: both steps exist before the sequence starts, yet
    // b.begin is logged only after a.end.
    steps.push_back(Step(calls, "a", true));
    steps.push_back(Step(calls, "b", false));
    screens->GoToSquension(std::move(steps));
    world.StepFrames(5);
    EXPECT_EQ(calls, (Calls{"a.begin"}));
    EXPECT_TRUE(UIScreens::waitingSquension);
    // Releases step a, which needs one more frame before it ends; the five frames that follow also
    // cover the whole of step b.
    screens->NextSquension();
    world.StepFrames(5);
    EXPECT_EQ(calls, (Calls{"a.begin", "a.end", "b.begin", "b.end"}));
    EXPECT_FALSE(screens->routineSquension.IsRunning());

    calls.clear();
    std::vector<engine::Routine> again;
    again.push_back(Step(calls, "c", true));
    again.push_back(Step(calls, "d", false));
    screens->GoToSquension(std::move(again));
    // No frame passes between starting and clearing, so c.begin in the log means the first step
    // starts inside GoToSquension. Clearing then keeps c from ending and d from starting, and
    // lowers the static waiting flag.
    screens->ClearSquension();
    world.StepFrames(5);
    EXPECT_EQ(calls, (Calls{"c.begin"}));
    EXPECT_FALSE(UIScreens::waitingSquension);
}

}  // namespace
