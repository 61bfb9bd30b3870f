/*
 * Tests the super hit buttons of a fight: how they are made from ability modifiers, how they
 * charge, and when a press gets through. InitializeSuperHitsType creates the buttons and ties them
 * to a recorder standing in for the fighter; UpdateButtonsState then adds charge, and a press
 * reaches the recorder only when the button is full. The charge changes at once while the ring and
 * outline follow over time, so tests step time with RunFor before they look at the picture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/UiEventSystem.hpp"
#include "game/fight/HitButton.hpp"
#include "game/fight/IFighterBehaviour.hpp"
#include "tests/game/fight/FightRig.hpp"

namespace splice::fighttest {
namespace {

// Counts the presses it is handed.
struct PressRecorder : IFighterBehaviour {
    std::vector<HitButton*> pressed;
    void Initialize() override {}
    void Launch() override {}
    void Stop() override {}
    void SuperHit(HitButton& hitButton) override { pressed.push_back(&hitButton); }
    void SetSuperHitСhance(int /*value*/) override {}
};

// IFighterBehaviour references are kept as Refs, so the recorder lives on a component.
struct RecorderComponent : engine::Component, PressRecorder {};

// Adds a recorder and a visible button area to the fight rig. The parent for the buttons is set
// before a test creates them, as they are placed below it.
class ComboMakerTest : public FightRig {
protected:
    void SetUp() override {
        FightRig::SetUp();
        recorder = world->CreateGameObject("Recorder").AddComponent<RecorderComponent>();
        combo->SetButtonsParent(screen->SuperHitButtons()->transform());
        screen->Show(true);
    }

    std::vector<PropertyLinkModifier> Abilities(const std::vector<std::string>& names) {
        std::vector<PropertyLinkModifier> list;
        for (const std::string& name : names) {
            list.push_back(Modifier(Ability(name)));
        }
        return list;
    }
    // A set hides doubles, so tests that care about the number of buttons compare the size of the
    // list as well.
    std::set<std::string> ButtonAbilities() const {
        std::set<std::string> names;
        for (const auto& button : combo->buttons) {
            names.insert(button->Property()->name());
        }
        return names;
    }
    HitButton& OnlyButton() {
        // Not fatal, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_EQ(combo->buttons.size(), 1u);
        return *combo->buttons.front();
    }

    RecorderComponent* recorder = nullptr;
};

TEST_F(ComboMakerTest, OneButtonPerAbilityAndAtMostThreeChosenAtRandom) {
    auto twice = Abilities({"SpinSuperHit", "SpinSuperHit"});
    combo->InitializeSuperHitsType(twice, recorder);
    EXPECT_EQ(ButtonAbilities(), (std::set<std::string>{"SpinSuperHit"}));
    EXPECT_EQ(combo->datasPlayer.size(), 1u);
    EXPECT_EQ(combo->buttons.front()->transform()->parent(),
              screen->SuperHitButtons()->transform());
    combo->DestroyButtons();
    EXPECT_TRUE(combo->buttons.empty());

    const std::vector<std::string> four = {"SpinSuperHit", "SlamSuperHit", "KickSuperHit",
                                           "PunchSuperHit"};
    // Three out of four abilities make four possible trios. Twelve rounds that gave the same one
    // would mean the choice is fixed.
    std::set<std::set<std::string>> chosen;
    for (int round = 0; round < 12; ++round) {
        // Emptied by hand so that each round draws from the four abilities alone, without the
        // entries of earlier rounds.
        combo->datasPlayer.clear();
        auto list = Abilities(four);
        combo->InitializeSuperHitsType(list, recorder);
        EXPECT_EQ(combo->buttons.size(), 3u);
        chosen.insert(ButtonAbilities());
        combo->DestroyButtons();
    }
    EXPECT_GT(chosen.size(), 1u) << "the three are drawn at random";
    RunFor(kFrame);
}

TEST_F(ComboMakerTest, TheBotsListKeepsOneEntryPerAbilityButCountsEveryModifier) {
    // The return value counts the modifiers passed in, 2 here, while the list holds the ability
    // once.
    EXPECT_EQ(combo->InitializeSuperHitsEnemy(Abilities({"KickSuperHit", "KickSuperHit"})), 2);
    EXPECT_EQ(combo->datasEnemy.size(), 1u);
    EXPECT_EQ(combo->InitializeSuperHitsEnemy({}), 0);

    std::set<std::string> drawn;
    // The list grows from call to call: KickSuperHit is still there from the first call, which is
    // why both names are expected among the draws.
    combo->InitializeSuperHitsEnemy(Abilities({"SlamSuperHit"}));
    for (int i = 0; i < 40; ++i) {
        drawn.insert(combo->GetRandomSuperHit()->propertyData->name());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"KickSuperHit", "SlamSuperHit"}));

    combo->datasEnemy.clear();
    EXPECT_EQ(combo->GetRandomSuperHit(), nullptr) << "a bot without abilities has no super hit";
    combo->hitsList.clear();
    EXPECT_EQ(combo->GetRandomHit(), nullptr);
}

TEST_F(ComboMakerTest, FourAttemptsOfAQuarterChargeTheButtonWhichGlowsWhenTheRingIsFull) {
    auto list = Abilities({"SpinSuperHit"});
    combo->InitializeSuperHitsType(list, recorder);
    HitButton& button = OnlyButton();
    RunFor(kFrame);

    for (const float expected : {0.25f, 0.5f, 0.75f}) {
        combo->UpdateButtonsState();
        EXPECT_FLOAT_EQ(button.Delay(), expected);
        // Longer than the 0.4 s fill, so the ring has caught up with the charge before it is read.
        RunFor(0.5f);
        EXPECT_NEAR(button.cikleImage->fillAmount, expected, 1e-4f);
        EXPECT_FALSE(button.outline->activeSelf());
    }
    button.OnKlick();
    EXPECT_TRUE(recorder->pressed.empty()) << "an uncharged button cannot be pressed";

    combo->UpdateButtonsState();
    EXPECT_FLOAT_EQ(button.Delay(), 1.0f) << "1.0 clamps to 0.99, which counts as full";
    // The checks follow one timeline after the last charge: the pulse at 0.1 s, no outline yet at
    // 0.3 s, and the outline on with the pulse over at 0.42 s.
    RunFor(0.1f);
    EXPECT_GT(button.panelScale->transform()->localScale().x, 1.05f) << "the pulse";
    RunFor(0.2f);
    EXPECT_FALSE(button.outline->activeSelf()) << "not before the 0.4 s fill ends";
    RunFor(0.12f);
    EXPECT_TRUE(button.outline->activeSelf());
    EXPECT_NEAR(button.panelScale->transform()->localScale().x, 1.0f, 1e-4f);

    // A full button takes no more charge and does not pulse.
    combo->UpdateButtonsState();
    EXPECT_FLOAT_EQ(button.Delay(), 1.0f);
    RunFor(0.1f);
    EXPECT_NEAR(button.panelScale->transform()->localScale().x, 1.0f, 1e-4f);

    button.OnKlick();
    ASSERT_EQ(recorder->pressed.size(), 1u);
    EXPECT_EQ(recorder->pressed[0], &button);

    button.ResetState();
    EXPECT_FLOAT_EQ(button.Delay(), 0.0f);
    EXPECT_FALSE(button.outline->activeSelf());
    // Goes through the UI button's click event, as a real tap would, and not through OnKlick
    // directly.
    button.button->onClick.Invoke();
    EXPECT_EQ(recorder->pressed.size(), 1u) << "emptied, it cannot be pressed again";
    // The charge is gone at once but the ring empties over time, so it is read only after 0.45 s.
    RunFor(0.45f);
    EXPECT_NEAR(button.cikleImage->fillAmount, 0.0f, 1e-4f);
}

TEST_F(ComboMakerTest, ATapOnAChargedButtonPressesItAndIsNotAHitTapOnTheScreen) {
    auto list = Abilities({"SpinSuperHit"});
    combo->InitializeSuperHitsType(list, recorder);
    HitButton& button = OnlyButton();
    for (int i = 0; i < 4; ++i) {
        combo->UpdateButtonsState();
    }
    RunFor(0.5f);
    ASSERT_TRUE(button.IsCharged());

    int screenTaps = 0;
    // The event is static and outlives this test, while the lambda refers to a local counter. It
    // must be unsubscribed at the end, so the checks in between are EXPECTs, which do not return
    // early.
    const engine::SubscriptionId id = InputHandler::OnClickEvent.Subscribe(
        [&](const engine::PointerEventData&) { ++screenTaps; });
    // Press and release fall in different frames, so the UI gets a frame to handle each.
    auto tap = [&](glm::vec2 point) {
        engine::UiEventSystem& events = engine::UiSystem::Of(*world).events();
        events.PointerDown(point);
        RunFor(kFrame);
        events.PointerUp(point);
        RunFor(kFrame);
    };
    const glm::vec2 onButton = button.GetComponent<engine::RectTransform>()->ScreenRect().center();
    tap(onButton);
    EXPECT_EQ(recorder->pressed.size(), 1u);
    EXPECT_EQ(screenTaps, 0);

    // The same tap away from the button must reach the screen; this shows that the zero above came
    // from the button taking the tap and not from a dead subscription.
    tap({270.0f, 300.0f});
    EXPECT_EQ(recorder->pressed.size(), 1u);
    EXPECT_EQ(screenTaps, 1);
    InputHandler::OnClickEvent.Unsubscribe(id);
}

}  // namespace
}  // namespace splice::fighttest
