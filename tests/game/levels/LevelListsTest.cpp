/*
 * Checks the authored level lists against pacing rules and against the courses their levels
 * instantiate. The fixture looks up the LevelsDatabase before each test, and the tests walk its
 * containers, with SCOPED_TRACE naming the list or level in a failure. Two tests also build from
 * templates in the fixture's world: one instantiates level templates to tell races from fights,
 * the other instantiates a RoadElementsCollection that works out a level's elements anew from its
 * template. A level may stand in several lists, so both remember by LevelData pointer what they
 * have already handled.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/dummy/DummyCreator.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FightingStage.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/LevelsContainer.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/publisher/OrvelGameConfig.hpp"
#include "game/runner/PathSplit.hpp"
#include "game/runner/RoadElementsCollection.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace engine;
using namespace splice;

namespace {

using IngredientType = Ingredient::IngredientType;

// The authored level lists of every content version and what their levels say about their
// courses.
class LevelListsTest : public test::ContentSuite {
protected:
    void SetUp() override {
        ContentSuite::SetUp();
        levels = database->Find<LevelsDatabase>("Levels");
        // A fatal failure in SetUp keeps the test body from running, so the tests use levels
        // without checking it again.
        ASSERT_NE(levels, nullptr);
    }

    const LevelsDatabase* levels = nullptr;
    World world;
};

TEST_F(LevelListsTest, TheDefaultListHoldsFifteenRacesAndTwoFightsTheFirstAmongTheFirstTen) {
    // The default version comes from a default-constructed config, so changing that default moves
    // the stricter limits below to another list.
    const int defaultVersion = OrvelGameConfig{}.levelsContainer;
    // Each level's template is built once: is it a race, does it fork, is it a fight with a
    // stage.
    struct Built {
        bool race = false;
        bool forks = false;
        bool stagedFight = false;
    };
    // Keyed by the LevelData pointer: two lists that share a level share one entry, and its
    // template is instantiated once.
    std::map<const LevelData*, Built> courses;
    for (const LevelsContainer& container : levels->Datas()) {
        for (const auto& level : container.levels) {
            ASSERT_TRUE(level && level->levelTemplate);
            if (courses.count(level.Get())) {
                continue;
            }
            GameObject* root = database->Instantiate(*level->levelTemplate, world);
            ASSERT_NE(root, nullptr) << level->name();
            const Level* built = root->GetComponent<Level>();
            ASSERT_NE(built, nullptr) << level->name();
            Built entry;
            entry.race = built->LevelType() == LevelType::Runner;
            entry.forks = !root->GetComponentsInChildren<PathSplit>(true).empty();
            const auto stages = root->GetComponentsInChildren<FightingStage>(true);
            // A fight counts as staged only with exactly one FightingStage that carries a
            // DummyCreator and a ComboMaker and has two slots, the player in slot 0 and a
            // non-player in slot 1. The size checks come first because the later terms index into
            // stages and fighterSlots.
            entry.stagedFight =
                built->LevelType() == LevelType::Fight && stages.size() == 1 &&
                stages[0]->GetComponent<DummyCreator>() && stages[0]->GetComponent<ComboMaker>() &&
                stages[0]->fighterSlots.size() == 2 && stages[0]->fighterSlots[0].isPlayer &&
                !stages[0]->fighterSlots[1].isPlayer;
            courses[level.Get()] = entry;
            // The entry holds plain flags and no pointers into the course, so the course can go at
            // once and the next one is built without it in the world.
            world.DestroyImmediate(*root);
        }
    }
    bool foundDefault = false;
    for (const LevelsContainer& container : levels->Datas()) {
        const int version = static_cast<int>(container.version);
        SCOPED_TRACE("version " + std::to_string(version));
        int races = 0;
        int forking = 0;
        std::vector<size_t> fights;
        for (size_t index = 0; index < container.levels.size(); ++index) {
            const auto& level = container.levels[index];
            // The first pass stored an entry for each level of these same containers, so this
            // lookup finds one. For an unknown pointer, operator[] would insert an entry with all
            // flags false, which then reads as a fight without a stage.
            const Built& built = courses[level.Get()];
            // Whatever is not a Runner level lands here, so a level of some third type fails the
            // stage check and does not slip through uncounted.
            if (!built.race) {
                EXPECT_TRUE(built.stagedFight) << level->name() << ": a fight without its stage";
                fights.push_back(index);
            }
            races += built.race ? 1 : 0;
            forking += built.forks ? 1 : 0;
        }
        // The default list needs at least 15 races and the others 8. Both are lower bounds, so a
        // list may grow without touching this test.
        EXPECT_GE(races, version == defaultVersion ? 15 : 8);
        EXPECT_GE(forking, 2) << "forks in several levels";
        if (version == defaultVersion) {
            foundDefault = true;
            // Fatal because the next two checks index fights[0] and fights[1].
            ASSERT_EQ(fights.size(), 2u);
            // Indexes count from 0, so below 10 means levels 1 to 10.
            EXPECT_LT(fights[0], 10u) << "a fight among the first ten levels";
            // At least one level must lie between the fights: with the first at index 4, the
            // second may come at index 6 but not at 5.
            EXPECT_GT(fights[1], fights[0] + 1) << "the second fight comes later";
        }
    }
    EXPECT_TRUE(foundDefault);
}

TEST_F(LevelListsTest, NewIngredientsComeEveryThreeToFiveLevelsInEveryList) {
    for (const LevelsContainer& container : levels->Datas()) {
        SCOPED_TRACE("version " + std::to_string(static_cast<int>(container.version)));
        // Holds list indexes in rising order. The break below records a level once even when it
        // offers several new ingredients.
        std::vector<int> introducing;
        for (size_t index = 0; index < container.levels.size(); ++index) {
            for (const LevelIngredient& offered : container.levels[index]->levelIngredients) {
                if (offered.ingredientType == IngredientType::New) {
                    introducing.push_back(static_cast<int>(index));
                    break;
                }
            }
        }
        ASSERT_GE(introducing.size(), 2u);
        // Starting one before the list applies the same rule to the first unlock: index - (-1)
        // must be 3 to 5, so it falls on index 2 to 4, which is level 3 to 5.
        int previous = -1;
        for (int index : introducing) {
            // The progress widget fills by one step per level since the last unlock.
            EXPECT_GE(index - previous, 3) << "level " << index + 1;
            // Only gaps that end in an unlock are measured; the levels after the last unlock are
            // not limited here.
            EXPECT_LE(index - previous, 5) << "level " << index + 1;
            previous = index;
        }
    }
}

TEST_F(LevelListsTest, TheFirstLevelIsRoadAndOnePoolAndEachLevelListsItsCoursesElements) {
    const Template* systems = database->FindTemplate("RoadElementsCollection");
    ASSERT_NE(systems, nullptr);
    GameObject* holder = database->Instantiate(*systems, world);
    ASSERT_NE(holder, nullptr);
    // One collection serves the whole test; its holder stays in the world until the fixture goes.
    const auto* collection = holder->GetComponent<RoadElementsCollection>();
    ASSERT_NE(collection, nullptr);
    std::set<const LevelData*> checked;
    for (const LevelsContainer& container : levels->Datas()) {
        // The opening level is checked before the duplicate test below, so each list has its own
        // first level examined even if another list already used it.
        const LevelData* first = container.levels.front().Get();
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->levelElements.size(), 2u) << first->name();
        EXPECT_EQ(first->levelElements[0].segmentType, RoadSegmentType::Road);
        EXPECT_EQ(first->levelElements[1].segmentType, RoadSegmentType::Pool);
        for (const auto& level : container.levels) {
            // insert reports false for a pointer already in the set, which skips levels compared
            // through an earlier list.
            if (!checked.insert(level.Get()).second) {
                continue;
            }
            SCOPED_TRACE(level->name());
            // The expected elements are derived from the course template itself, so editing a
            // course without updating its levelElements fails here.
            const auto listed =
                collection->InitializeLevelWidgetElements(*level->levelTemplate, *database);
            // Sizes must match before the loop, which uses one index for both lists. Order matters
            // too, since elements are compared pairwise.
            ASSERT_EQ(level->levelElements.size(), listed.size());
            for (size_t i = 0; i < listed.size(); ++i) {
                EXPECT_EQ(level->levelElements[i].segmentType, listed[i].segmentType);
                // Compares the sprites by pointer, so it takes the same asset and not merely one
                // that looks alike.
                EXPECT_EQ(level->levelElements[i].widgetSprite.Get(), listed[i].widgetSprite.Get());
            }
        }
    }
}

}  // namespace
