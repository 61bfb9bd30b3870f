/*
 * Clicks the buttons of the "Morphs" console page while a real laboratory or race runs, and checks
 * the effect on the live objects. The tests share one pattern: start a session, open the page,
 * note the state, click, then compare. Many of the switches act on static or shared state as well
 * as on the current scene, so the fixture puts that state back after each test. Several buttons
 * come in pairs, and the second must undo exactly what the first did.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/LaboratorySession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/debug/DebugConsole.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Gizmos.hpp"
#include "game/UI/IScreenElement.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/devtools/LevelCommand.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyTrousers.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/publisher/ADSPlacement.hpp"
#include "game/publisher/AdvertisingManager.hpp"
#include "game/publisher/Orvel.hpp"

using labtest::LaboratorySession;

namespace {

// The "Morphs" page of the game's own console commands, opened as the console's menu does.
class MorphsPageInGame : public ::testing::Test {
protected:
    // These switches are static or belong to the shared console, so they would outlive the session
    // and leak into the next test. Placements are enabled, the console is closed, the trousers
    // override is off and ads are ready again.
    void TearDown() override {
        splice::ADSPlacement::DisableAllPlacements(false);
        engine::DebugConsole::Instance().Hide();
        splice::DummyTrousers::IsChangedByEditor = false;
        splice::DummyTrousers::IsTrousersEnabled = false;
        splice::OrvelAdManager::adsReady = true;
    }

    static engine::DebugPage& Open() {
        engine::DebugConsole& console = engine::DebugConsole::Instance();
        EXPECT_TRUE(console.Execute("Morphs"));
        // The command must ask for the console to stay open, since its result is a page to click
        // on and not a finished action.
        EXPECT_TRUE(console.TakeKeepOpen());
        EXPECT_NE(console.currentPage(), nullptr);
        return *console.currentPage();
    }

    // The objects below the interface root carrying a screen element, active or not.
    static std::vector<engine::GameObject*> ScreenObjects(engine::World& world, bool active) {
        std::vector<engine::GameObject*> objects;
        // The flag includes inactive objects; without it, hidden interface parts could not be
        // found.
        auto* screens = world.FindObjectOfType<splice::UIScreens>(true);
        if (!screens) {
            return objects;
        }
        std::vector<splice::IScreenElement*> elements;
        screens->gameObject()->GetComponentsInChildren<splice::IScreenElement>(elements, true);
        for (splice::IScreenElement* element : elements) {
            // The interface is cross-cast to Component to reach its object. The reference form
            // throws std::bad_cast for an element that is no component, so no null check is
            // needed.
            engine::GameObject* object = dynamic_cast<engine::Component&>(*element).gameObject();
            // The root itself is left out, and an object carrying two screen elements is listed
            // once. Hits keep their search order, so two snapshots can be compared with ==.
            if (object != screens->gameObject() && object->activeInHierarchy() == active &&
                std::find(objects.begin(), objects.end(), object) == objects.end()) {
                objects.push_back(object);
            }
        }
        return objects;
    }

    static std::vector<splice::DummyTrousers*> AllTrousers(engine::World& world) {
        return world.FindObjectsOfType<splice::DummyTrousers>(true);
    }
};

}  // namespace

TEST_F(MorphsPageInGame, UiAndTrousersAndTheGreenScreenComeBackExactlyAsTheyWere) {
    LaboratorySession game({.level = 2, .tutorialsSeen = true});
    ASSERT_TRUE(game.started());
    ASSERT_NE(game.Laboratory(), nullptr);
    engine::DebugPage& page = Open();

    // Disable UI takes every shown screen element away (twice in a row loses nothing) and
    // Enable UI brings back exactly those, leaving the hidden ones hidden.
    const auto shown = ScreenObjects(game.world(), true);
    // Both lists are taken before the first click; afterwards the hidden list would also hold what
    // the button hid.
    const auto hidden = ScreenObjects(game.world(), false);
    ASSERT_FALSE(shown.empty());
    page.Click("Disable UI");
    // By the second click nothing is shown any more. If the command recorded the shown elements
    // afresh, it would remember an empty set and Enable UI would bring nothing back.
    page.Click("Disable UI");
    EXPECT_TRUE(ScreenObjects(game.world(), true).empty());
    game.Run(0.2);
    page.Click("Enable UI");
    EXPECT_EQ(ScreenObjects(game.world(), true), shown);
    EXPECT_EQ(ScreenObjects(game.world(), false), hidden);

    // Trousers: at once on the laboratory's dummy, and on dummies made later.
    ASSERT_EQ(splice::Orvel::gameConfig().enabledTrousers, 0);
    // The config value is 0 at this point, so trousers that appear below come from the page's
    // button and not from the config.
    auto trousers = AllTrousers(game.world());
    ASSERT_FALSE(trousers.empty());
    page.Click("Enable trousers");
    for (auto* t : AllTrousers(game.world())) {
        EXPECT_TRUE(t->IsTrousersActivated());
    }
    page.Click("Disable trousers");
    for (auto* t : AllTrousers(game.world())) {
        EXPECT_FALSE(t->IsTrousersActivated());
    }
    // The trousers are left on before the relaunch, so the new dummy has to pick the setting up by
    // itself, with no click after it is made.
    page.Click("Enable trousers");
    // A fresh laboratory launch makes a fresh dummy.
    game.world().FindObjectOfType<splice::Runtime>()->LaunchLaboratory();
    game.Run(1.0);
    // The list is fetched again because the earlier pointers belong to the laboratory before the
    // relaunch.
    const auto later = AllTrousers(game.world());
    ASSERT_FALSE(later.empty());
    for (auto* t : later) {
        EXPECT_TRUE(t->IsTrousersActivated()) << t->gameObject()->name();
    }

    // The green screen: the tagged room goes, the camera clears to green; back as before.
    engine::Camera* camera = engine::Camera::main(game.world());
    ASSERT_NE(camera, nullptr);
    // The colour is noted before the first click, as the button overwrites it with green.
    const glm::vec4 colour = camera->backgroundColor;
    page.Click("Disable Labaratory");
    // A repeated click must not save the green as the colour to return to; the check against the
    // noted colour at the end would catch that.
    page.Click("Disable Labaratory");
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    // The room is already switched off here, so the search has to include inactive objects to find
    // its tag.
    engine::GameObject* room = nullptr;
    for (auto* object :
         game.Laboratory()->gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
        if (object->gameObject()->CompareTag("debugOff")) {
            room = object->gameObject();
        }
    }
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->activeSelf());
    page.Click("Enable Labaratory");
    EXPECT_TRUE(room->activeSelf());
    EXPECT_EQ(camera->backgroundColor, colour);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Skybox);
}

// Covers three groups of buttons in one laboratory, and the order matters: ads are enabled again
// before the unlock, so there are paid flasks for it to open.
TEST_F(MorphsPageInGame, AdsUnlockingAndTheLaboratorySwitchWorkOnTheRunningLaboratory) {
    LaboratorySession game({.level = 2, .tutorialsSeen = true});
    ASSERT_TRUE(game.started());
    engine::DebugPage& page = Open();
    // Reads the flasks anew on each call, since the clicks change their types and may change the
    // set. Missing and empty flasks are skipped.
    const auto flasks = [&game] {
        std::vector<splice::Ingredient*> list;
        for (const auto& flask : game.Laboratory()->IngredientsBox()->SpawnedIngredients()) {
            if (flask && !flask->IsEmpty()) {
                list.push_back(flask.Get());
            }
        }
        return list;
    };
    const auto count = [&flasks](splice::IngredientType type) {
        const auto list = flasks();
        return std::count_if(list.begin(), list.end(),
                             [type](splice::Ingredient* f) { return f->ingredientType() == type; });
    };
    ASSERT_FALSE(flasks().empty());
    page.Click("Disable ADS");
    EXPECT_FALSE(splice::OrvelAdManager::adsReady);
    EXPECT_EQ(count(splice::IngredientType::Reward), 0);
    EXPECT_EQ(count(splice::IngredientType::Inter), 0);
    // The game runs briefly before the recorded analytics calls are searched for the banner being
    // hidden.
    game.Run(0.1);
    EXPECT_NE(game.Analytics().find("hideBanner"), std::string::npos);
    // From level 2 the laboratory's ads turn the usable flasks into paid ones.
    page.Click("Enable ADS");
    EXPECT_TRUE(splice::OrvelAdManager::adsReady);
    EXPECT_GT(count(splice::IngredientType::Reward), 0);

    // Every flask opens; a fortune flask stays the fortune flask.
    page.Click("Unlock All Morphs");
    for (splice::Ingredient* flask : flasks()) {
        // The fortune flask is exempt from the check, as unlocking leaves its type alone.
        if (flask->ingredientType() != splice::IngredientType::Fortune) {
            EXPECT_EQ(flask->ingredientType(), splice::IngredientType::Open)
                << flask->gameObject()->name();
        }
    }
    // Guards against a loop that had nothing to check: at least two flasks must really be open.
    EXPECT_GT(count(splice::IngredientType::Open), 1);

    auto* runtime = game.world().FindObjectOfType<splice::Runtime>();
    // Kept to show that the button toggles: the first click must give a different laboratory, and
    // the second must return this very object, not a new copy.
    splice::Laboratory* before = runtime->Laboratory();
    page.Click("Switch laboratory");
    EXPECT_NE(runtime->Laboratory(), before);
    // The runtime's getter and its property must name the same laboratory after the switch, or
    // code watching one would disagree with code using the other.
    EXPECT_EQ(runtime->Laboratory(), runtime->laboratoryProperty.Get());
    // The other laboratory gets up to 10 seconds to have its command and container ready before
    // the switch back.
    EXPECT_TRUE(game.RunUntil([&game] { return game.Command() && game.Container(); }, 10.0));
    page.Click("Switch laboratory");
    EXPECT_EQ(runtime->Laboratory(), before);
    game.Run(2.0);
    EXPECT_NE(game.Container(), nullptr);
}

TEST_F(MorphsPageInGame, InWorldAdsGoOffAndOnWithTheRemoteSwitchAndWakeASleepingManager) {
    {
        // The inner scope ends this session before the next one starts, so two games never run at
        // once here.
        LaboratorySession game({.level = 2, .tutorialsSeen = true});
        ASSERT_TRUE(game.started());
        engine::DebugPage& page = Open();
        const auto placements = game.world().FindObjectsOfType<splice::ADSPlacement>(true);
        ASSERT_FALSE(placements.empty());
        page.Click("Disable in-world ADS");
        // The button changes the config value itself, not just the objects: it reads 0 after this
        // click and 1 after the opposite one.
        EXPECT_EQ(splice::Orvel::gameConfig().adsEnabled, 0);
        for (auto* placement : placements) {
            EXPECT_FALSE(placement->gameObject()->activeInHierarchy())
                << placement->gameObject()->name();
        }
        page.Click("Enable in-world ADS");
        EXPECT_EQ(splice::Orvel::gameConfig().adsEnabled, 1);
        for (auto* placement : placements) {
            // Only the switch is checked on the way back, not activeInHierarchy(), because a
            // placement may be inactive for other reasons, such as an inactive parent.
            EXPECT_FALSE(placement->SwitchedOff()) << placement->gameObject()->name();
        }
    }
    // Started with the switch off, the manager has put itself to sleep; switching the ads on
    // from the console wakes it for the next race.
    LaboratorySession game({.level = 2, .config = R"({"adsEnabled": 0})", .tutorialsSeen = true});
    ASSERT_TRUE(game.started());
    // The search includes inactive objects, since a manager that put itself to sleep would not be
    // found otherwise.
    auto* manager = game.world().FindObjectOfType<splice::AdvertisingManager>(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    // The page is opened again because the earlier reference was taken during the session that has
    // ended.
    Open().Click("Enable in-world ADS");
    EXPECT_EQ(splice::Orvel::gameConfig().adsEnabled, 1);
    EXPECT_TRUE(manager->gameObject()->activeInHierarchy());
}

TEST_F(MorphsPageInGame, WhileTheConsoleIsOpenEveryRacerIsMarkedWithAPoint) {
    LaboratorySession game({.level = 2, .tutorialsSeen = true});
    ASSERT_TRUE(game.started());
    auto* runtime = game.world().FindObjectOfType<splice::Runtime>();
    runtime->LaunchGameRunner();
    splice::Level* level = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The level is stored outside the lambda so it can be used after the wait. It may be
            // null at first, and more than one controller means the player has rivals on the
            // track.
            level = runtime->LevelSystem()->CurrentLevel();
            return level && level->Controllers().size() > 1;
        },
        20.0));
    game.Run(0.1);
    const engine::GizmoLines* lines = engine::GizmoLines::Find(game.world());
    // The line store may not exist yet or may exist and be empty; both mean that nothing was
    // drawn.
    EXPECT_TRUE(!lines || lines->empty());  // the console is closed: nothing drawn

    engine::DebugConsole::Instance().Show();
    game.Run(0.05);
    lines = engine::GizmoLines::Find(game.world());
    ASSERT_NE(lines, nullptr);
    // Six entries are expected per racer, so two racers give 12. An exact count also fails if
    // lines from earlier frames pile up or a racer is left out.
    EXPECT_EQ(lines->lines().size(), 6 * level->Controllers().size());
}
