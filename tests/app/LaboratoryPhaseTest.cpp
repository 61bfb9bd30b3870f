/*
 * Plays the laboratory phase through a scripted session: injecting flasks, adding morphs,
 * resetting, switching carousels and launching the race. The session starts from a given level,
 * config and stored stash, and time advances only through Run and RunUntil, so after an action the
 * tests wait for the dummy's process to return to None or for a fixed time before they check.
 * Results are read from the live screens and from the analytics log.
 */
#include <gtest/gtest.h>

#include "app/LaboratorySession.hpp"
#include "engine/ui/Text.hpp"
#include "game/UI/IngredientsSwitchWidget.hpp"
#include "game/UI/PopupMessage.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/data/Database.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/data/PlayerData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyAbilityScreen.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/laboratory/ButtonPlayLaboratory.hpp"

using labtest::LaboratorySession;
using namespace splice;

namespace {

// Show alone is not enough: a button that is shown but still has the Lock flag cannot be used, so
// it does not count.
bool Shows(const ButtonPlayLaboratory& play) {
    return HasFlag(play.state, ButtonPlayLaboratory::State::Show) &&
           !HasFlag(play.state, ButtonPlayLaboratory::State::Lock);
}

// Custom morphs of five different body regions, so each addition is one more operation.
std::vector<MorphData*> FiveMorphsOfDifferentRegions() {
    // Takes the first non-default morph found for each target, in database order, and skips empty
    // references. The list grows with the targets in the content and is not cut at five, so its
    // size has to be checked before indexing.
    std::vector<MorphData*> chosen;
    std::vector<MorphTarget> seen;
    for (const auto& morph : Database::GetCollection<MorphsDatabase>()->datas) {
        if (morph && !MorphsDatabase::IsDefaultMorph(*morph) &&
            std::find(seen.begin(), seen.end(), morph->target) == seen.end()) {
            seen.push_back(morph->target);
            chosen.push_back(morph.Get());
        }
    }
    return chosen;
}

TEST(LaboratoryPhaseTest, TheSecondInjectionShowsPlayAndTheTutorialPointsAtItASecondLater) {
    // The seen-tutorials option is left out here, because the test needs the hint to appear.
    LaboratorySession lab({.level = 1});
    ASSERT_TRUE(lab.started());
    ButtonPlayLaboratory* play = lab.Screen()->ButtonPlay();
    ASSERT_NE(play, nullptr);
    auto flasks = lab.OpenFlasks();
    ASSERT_GE(flasks.size(), 2u);

    ASSERT_TRUE(lab.Inject(*flasks[0]));
    // One injection is not enough for the play button; checking this in between shows that it is
    // the second one that brings it.
    EXPECT_FALSE(Shows(*play));
    ASSERT_TRUE(lab.Inject(*flasks[1]));
    EXPECT_TRUE(Shows(*play));

    auto* tutorials = UIScreens::Instance()->GetElement<TutorialsScreen>();
    auto* hint = tutorials->GetTutorialScreen<TapToPlayTutorialScreen>();
    ASSERT_NE(hint, nullptr);
    // Still hidden right after the injection; the 1.1 seconds that follow carry the clock just
    // past the one-second delay.
    EXPECT_FALSE(hint->gameObject()->activeInHierarchy());
    lab.Run(1.1);
    EXPECT_TRUE(hint->gameObject()->activeInHierarchy());
    // Level 1 has no rate-us prompt and no common/epic switch.
    EXPECT_FALSE(UIScreens::Instance()->GetElement<WidgetRateUs>()->gameObject()->activeSelf());
    EXPECT_FALSE(
        UIScreens::Instance()->GetElement<IngredientsSwitchWidget>()->gameObject()->activeSelf());
}

TEST(LaboratoryPhaseTest, TheFifthOperationStartsTheRaceOnceWithoutATap) {
    LaboratorySession lab({.level = 1, .tutorialsSeen = true});
    ASSERT_TRUE(lab.started());
    const auto morphs = FiveMorphsOfDifferentRegions();
    ASSERT_GE(morphs.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        lab.Command()->AddMoprhTest(*morphs[i]);
        // The next morph may be added only when the dummy is idle again, so each operation is
        // waited out, for at most 10 seconds.
        ASSERT_TRUE(lab.RunUntil(
            [&] { return lab.Container()->Process() == DummyContainerProcess::None; }, 10.0));
        // Tested after each operation, so a launch that comes too early fails as well as one that
        // does not come. Only i == 4, the fifth operation, may set it.
        EXPECT_EQ(lab.Command()->RaceLaunched(), i == 4) << "after operation " << i + 1;
    }
    // Leaves time for a second launch, if there were one, to reach the log before it is read.
    lab.Run(1.0);
    const std::string log = lab.Analytics();
    const auto first = log.find("runer_started");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("runer_started", first + 1), std::string::npos);  // launched once
}

TEST(LaboratoryPhaseTest, ResetUndoesEveryOperationWhenAskedAndTheFlasksRefill) {
    // The config makes a single click undo all operations; the test clicks once and expects the
    // count to go from 2 to 0.
    LaboratorySession lab(
        {.level = 2, .config = R"({"resetButtonAllMorph": 1})", .tutorialsSeen = true});
    ASSERT_TRUE(lab.started());
    auto flasks = lab.OpenFlasks();
    ASSERT_GE(flasks.size(), 2u);
    ASSERT_TRUE(lab.Inject(*flasks[0]));
    ASSERT_TRUE(lab.Inject(*flasks[1]));
    ASSERT_EQ(lab.Container()->CountOperation(), 2);
    // Shows that the injection used the flask up, so finding it filled at the end proves a refill.
    EXPECT_TRUE(flasks[0]->IsEmpty());

    ButtonResetLaboratory* reset = lab.Screen()->UndoButton();
    ASSERT_TRUE(reset->IsEnableReset());
    reset->OnClick();
    ASSERT_TRUE(lab.RunUntil(
        [&] { return lab.Container()->Process() == DummyContainerProcess::None; }, 10.0));
    // The undo is over when the process is None; the extra second gives the flasks time to fill
    // again.
    lab.Run(1.0);
    EXPECT_EQ(lab.Container()->CountOperation(), 0);
    EXPECT_FALSE(flasks[0]->IsEmpty());
    EXPECT_FALSE(flasks[1]->IsEmpty());
}

TEST(LaboratoryPhaseTest, InterstitialBeforeTheRaceOnlyFromLevelTwo) {
    // Both rounds use the same config, with interStartLevel at 1, so the level is the only
    // difference and level 1 must stay without an ad even then.
    for (int level : {1, 2}) {
        LaboratorySession lab(
            {.level = level, .config = R"({"interStartLevel": 1})", .tutorialsSeen = true});
        ASSERT_TRUE(lab.started());
        const auto morphs = FiveMorphsOfDifferentRegions();
        // Two operations stay below the five that start the race by themselves, so OnPlay is what
        // launches it.
        for (int i = 0; i < 2; ++i) {
            lab.Command()->AddMoprhTest(*morphs[i]);
            lab.RunUntil([&] { return lab.Container()->Process() == DummyContainerProcess::None; },
                         10.0);
        }
        lab.Command()->OnPlay();
        lab.Run(0.5);
        const bool asked =
            lab.Analytics().find("ad_interstitial_level_started") != std::string::npos;
        EXPECT_EQ(asked, level == 2) << "level " << level;
    }
}

TEST(LaboratoryPhaseTest, ANewPhaseDisposesThePreviousDummy) {
    LaboratorySession lab({.level = 1, .tutorialsSeen = true});
    ASSERT_TRUE(lab.started());
    // A Ref turns false when its object is destroyed, so the old dummy can be tested after the
    // relaunch, when a plain pointer would dangle.
    engine::Ref<Dummy> first = lab.Container()->Dummy();
    ASSERT_TRUE(first);
    Runtime::Instance()->LaunchLaboratory();
    lab.Run(0.2);
    EXPECT_FALSE(first);
    // The container is fetched again instead of being kept from before, because the new phase may
    // have brought its own.
    ASSERT_NE(lab.Container(), nullptr);
    EXPECT_TRUE(lab.Container()->Dummy());
}

TEST(LaboratoryPhaseTest, TheSwitchShowsTheOtherCarouselAndIgnoresTheShownOnesTab) {
    LaboratorySession lab({.level = 2, .tutorialsSeen = true});
    ASSERT_TRUE(lab.started());
    auto* tabs = UIScreens::Instance()->GetElement<IngredientsSwitchWidget>();
    ASSERT_TRUE(tabs->gameObject()->activeSelf());
    EXPECT_EQ(lab.ShownCarousel(), IngredientSwiperType::Common);
    // The colour before the click is the reference: a click on the tab already shown must leave it
    // as it is.
    const glm::vec4 commonBefore = tabs->commonButtonTMP->color;
    tabs->OnCommonButtonClicked.Invoke();  // the shown one: nothing changes
    lab.Run(0.5);
    EXPECT_EQ(tabs->commonButtonTMP->color, commonBefore);

    tabs->OnEpicButtonClicked.Invoke();
    lab.Run(0.5);
    EXPECT_EQ(lab.ShownCarousel(), IngredientSwiperType::Epic);
    // Both labels are checked, since switching has to highlight the new tab and also take the
    // highlight off the old one.
    EXPECT_EQ(tabs->epicButtonTMP->color, tabs->epicSelectedColor);
    EXPECT_EQ(tabs->commonButtonTMP->color, tabs->unselectedColor);
}

// Every ingredient met before, none new, then `newest` marked new last.
std::string StashEndingWith(const std::string& newest) {
    // Each known entry ends with a comma and the newest one closes the array, so the text is valid
    // JSON even when no other ingredient is found. The newest is left out of the loop so that it
    // is not listed twice.
    std::string items = "[";
    for (const auto& data : Database::GetCollection<IngredientsDatabase>()->datas) {
        if (data && data->name() != newest) {
            items += R"({"name": ")" + data->name() + R"(", "isNew": false},)";
        }
    }
    return items + R"({"name": ")" + newest + R"(", "isNew": true}])";
}

TEST(LaboratoryPhaseTest, ANewEpicIngredientInTheStashOpensTheEpicCarousel) {
    // The content is loaded by the first session; its names build the second's stash.
    std::string epicStash;
    std::string commonStash;
    {
        // This session ends with the block, before the sessions below start; only the two strings
        // outlive it.
        LaboratorySession probe({.level = 1});
        ASSERT_TRUE(probe.started());
        epicStash = StashEndingWith("Rocket");
        commonStash = StashEndingWith("Frog");
    }
    // The two stashes differ only in which ingredient is new and last: Rocket must open the epic
    // carousel and Frog the common one, at the same level and with the same settings.
    for (const bool epic : {true, false}) {
        LaboratorySession lab(
            {.level = 3, .tutorialsSeen = true, .items = epic ? epicStash : commonStash});
        ASSERT_TRUE(lab.started());
        EXPECT_EQ(lab.ShownCarousel(),
                  epic ? IngredientSwiperType::Epic : IngredientSwiperType::Common);
    }
}

TEST(LaboratoryPhaseTest, AStashNamingAnUnknownIngredientKeepsTheRest) {
    LaboratorySession lab(
        {.level = 2, .tutorialsSeen = true, .items = R"([{"name": "NoSuchThing", "isNew": true},
                                        {"name": "Frog", "isNew": false}])"});
    ASSERT_TRUE(lab.started());
    // The unknown name comes first in the stash, so Frog being present also shows that reading did
    // not stop at the entry it could not match.
    const auto& items = PlayerData::Instance().items.Value();
    const auto named = [&](const std::string& name) {
        return std::any_of(items.begin(), items.end(),
                           [&](const PlayerData::NewItem& item) { return item.name == name; });
    };
    EXPECT_TRUE(named("NoSuchThing"));  // kept as stored
    EXPECT_TRUE(named("Frog"));
    bool frogOpen = false;
    for (Ingredient* flask : lab.OpenFlasks()) {
        frogOpen = frogOpen || flask->IngredientData()->name() == "Frog";
    }
    EXPECT_TRUE(frogOpen);  // an ingredient met before stays open
    auto flasks = lab.OpenFlasks();
    ASSERT_FALSE(flasks.empty());
    // The phase must remain playable and not merely load, so one injection is carried out as well.
    EXPECT_TRUE(lab.Inject(*flasks[0]));
}

TEST(LaboratoryPhaseTest, ThePropertyLaboratoryShowsAbilityBarsThatFollowTheInjections) {
    LaboratorySession lab(
        {.level = 1, .config = R"({"roadElementsWidgetEnabled": 1})", .tutorialsSeen = true});
    ASSERT_TRUE(lab.started());
    Runtime::Instance()->SwitchLaboratory();
    lab.Run(1.0);
    // Fetched only after the switch and the wait, so that it is the property laboratory and not
    // the one the session started with.
    Laboratory* property = lab.Laboratory();
    ASSERT_TRUE(property->UseAbilityScreen());
    DummyAbilityScreen* bars = property->AbilityScreen();
    ASSERT_TRUE(bars->gameObject()->activeInHierarchy());
    // Without any bars the loop at the end would check nothing and the test would pass for no
    // reason.
    ASSERT_FALSE(bars->AbilityElements().empty());

    auto flasks = lab.OpenFlasks();
    ASSERT_FALSE(flasks.empty());
    ASSERT_TRUE(lab.Inject(*flasks[0]));
    // The bars move over time after an injection, so their state is read only after a second has
    // passed.
    lab.Run(1.0);
    for (const auto& bar : bars->AbilityElements()) {
        EXPECT_FALSE(bar->UpgradeProcess());  // every commit has finished
    }
}

}  // namespace
