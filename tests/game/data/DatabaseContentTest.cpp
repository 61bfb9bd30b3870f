/*
 * Loads the game's real content folder for the suite and checks that the authored data fits
 * together, so that a mistake in the content fails here and not in play. The load leaves a report
 * and a database which the tests share. They look assets up by name, instantiate scenes or
 * templates into a World of their own, and follow the references between levels, ingredients,
 * morphs and textures. Fatal assertions stand before pointers that are used further on, and
 * failure messages mostly name the asset at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "game/GameTypes.hpp"
#include "game/data/Database.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/data/MorphsDatabase.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/CommandInvoker.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Runtime.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace engine;
using namespace splice;

namespace {

// The game's real content folder.
class DatabaseContentTest : public splice::test::ContentSuite {
protected:
    // Runs once for the suite, so the tests share one loaded database and must leave its assets as
    // they found them.
    static void SetUpTestSuite() { LoadContent(/*validate=*/true); }
    void TearDown() override {
        // The config is global and outlives a test, so it goes back to its defaults here to keep
        // one test's values from reaching the next.
        Orvel::gameConfig() = OrvelGameConfig{};
        ContentSuite::TearDown();
    }
};

TEST_F(DatabaseContentTest, TheContentFolderLoadsWithoutErrors) {
    std::string errors;
    // Joins the errors into one message, so a single run shows every content mistake and not just
    // the first.
    for (const auto& error : report->errors()) {
        errors += error.ToString() + "\n";
    }
    EXPECT_TRUE(report->ok()) << errors;
}

TEST_F(DatabaseContentTest, TheMainSceneHoldsTheRuntimeAndItsSystems) {
    // Declared before the world, so the player data outlives the components that the scene creates
    // in it.
    ScopedPlayerData player;
    World world;
    ASSERT_NE(SceneLoader::Of(world, *database).LoadScene("Main"), nullptr);
    Runtime* runtime = Runtime::Instance();
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->gameObject()->name(), "Runtime");
    ASSERT_NE(runtime->LevelSystem(), nullptr);
    EXPECT_NE(runtime->GetSystem<CommandInvoker>(), nullptr);
    EXPECT_NE(runtime->GetSystem<Database>(), nullptr);
    // GetCollection is static and goes through the live Database component, so these two lookups
    // depend on the Main scene having brought one with a collection.
    EXPECT_NE(Database::GetCollection<IngredientsDatabase>(), nullptr);
    EXPECT_NE(Database::GetCollection<MorphsDatabase>(), nullptr);
    EXPECT_EQ(runtime->LevelSystem()->LevelsContainers().size(), 7u);
    ASSERT_NE(runtime->LevelSystem()->CurrentLevelData(), nullptr);

    SceneLoader::Of(world, *database).LoadScene("Startup");
    EXPECT_NE(world.Find("GameInit"), nullptr);
}

TEST_F(DatabaseContentTest, EveryVersionHasLevelsWhoseTemplatesAreLevels) {
    const auto* levels = database->Find<LevelsDatabase>("Levels");
    ASSERT_NE(levels, nullptr);
    std::set<int> versions;
    std::set<std::string> built;
    World world;
    for (const LevelsContainer& container : levels->Datas()) {
        const int version = static_cast<int>(container.version);
        // The second member of insert's result is false for a value already in the set, which
        // catches two containers with the same version.
        EXPECT_TRUE(versions.insert(version).second) << "version " << version << " twice";
        EXPECT_GE(container.levels.size(), 2u) << "version " << version;
        // The repeat start is a level number counted from 1: a container of 10 levels may hold 1
        // to 10, but not 0 or 11.
        EXPECT_GE(container.repeatStartLevelNumber, 1);
        EXPECT_LE(container.repeatStartLevelNumber, static_cast<int>(container.levels.size()));
        for (const auto& level : container.levels) {
            ASSERT_TRUE(level) << "version " << version;
            ASSERT_TRUE(level->levelTemplate) << level->name();
            if (!built.insert(level->name()).second) {
                continue;  // the containers share their levels: each is built once
            }
            GameObject* root = database->Instantiate(*level->levelTemplate, world);
            ASSERT_NE(root, nullptr) << level->name();
            const Level* instance = root->GetComponent<Level>();
            ASSERT_NE(instance, nullptr) << level->name();
            // Both sides must agree: a level is of type Fight exactly when its name starts with
            // Fight and it is met in the Fight container. As a shared level is built only at its
            // first meeting, a Fight level also listed in an earlier container would fail, because
            // the right side is false there.
            EXPECT_EQ(instance->LevelType() == LevelType::Fight,
                      container.version == LevelsContainer::Version::Fight &&
                          level->name().starts_with("Fight"))
                << level->name();
            EXPECT_FALSE(level->levelIngredients.empty()) << level->name();
            for (const LevelIngredient& offered : level->levelIngredients) {
                EXPECT_TRUE(offered.ingredientData) << level->name();
            }
            // Destroyed at once, so that the next level is built into a world without the previous
            // one.
            world.DestroyImmediate(*root);
        }
    }
    // Comparing whole sets catches a missing version as well as an unexpected one; the insert
    // above has already dealt with duplicates.
    EXPECT_EQ(versions, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(DatabaseContentTest, IngredientsApplyMorphsOfTheMorphDatabase) {
    const auto* ingredients = database->Find<IngredientsDatabase>("Ingredients");
    const auto* morphs = database->Find<MorphsDatabase>("Morphs");
    ASSERT_NE(ingredients, nullptr);
    ASSERT_NE(morphs, nullptr);
    EXPECT_FALSE(morphs->DefaultMorphs().empty());
    EXPECT_FALSE(morphs->CustomMorphs().empty());
    ASSERT_FALSE(ingredients->Datas().empty());
    for (const auto& ingredient : ingredients->Datas()) {
        ASSERT_TRUE(ingredient);
        ASSERT_TRUE(ingredient->morphData) << ingredient->name();
        const auto& known = morphs->Datas();
        // Searches the database's own list, so a morph that exists as an asset but is not listed
        // there fails.
        EXPECT_NE(std::find(known.begin(), known.end(), ingredient->morphData), known.end())
            << ingredient->name();
        EXPECT_FALSE(MorphsDatabase::IsDefaultMorph(*ingredient->morphData)) << ingredient->name();
        EXPECT_TRUE(ingredient->LootTemplate()) << ingredient->name();
        EXPECT_FALSE(ingredient->adsRwardKey.empty()) << ingredient->name();
    }
    // The braces copy both lists into a temporary that lives until the loop ends, which is why
    // each subset can be held by reference.
    for (const auto& subset : {ingredients->EpicDatas(), ingredients->FortuneDatas()}) {
        for (const auto& ingredient : subset) {
            const auto& all = ingredients->Datas();
            EXPECT_NE(std::find(all.begin(), all.end(), ingredient), all.end());
        }
    }
    EXPECT_NE(ingredients->FortuneData(), nullptr);
}

TEST_F(DatabaseContentTest, EveryPictureAndSkyIsAuthoredAndItsFileReads) {
    const auto* ingredients = database->Find<IngredientsDatabase>("Ingredients");
    ASSERT_NE(ingredients, nullptr);
    // A missing texture counts as unreadable: the null test comes first, so EnsurePixels is called
    // just on a texture that exists.
    auto readable = [](Texture* texture) { return texture && texture->EnsurePixels(); };
    for (const auto& ingredient : ingredients->Datas()) {
        ASSERT_TRUE(ingredient);
        EXPECT_TRUE(readable(ingredient->sprite.Get())) << ingredient->name();
        EXPECT_TRUE(readable(ingredient->outlineSprite.Get())) << ingredient->name();
    }
    const auto* levels = database->Find<LevelsDatabase>("Levels");
    ASSERT_NE(levels, nullptr);
    for (const LevelsContainer& container : levels->Datas()) {
        for (const auto& level : container.levels) {
            ASSERT_TRUE(level);
            ASSERT_TRUE(level->skybox) << level->name();
            EXPECT_EQ(level->skybox->shaderName(), "sky") << level->name();
            // A level without elements passes; where there are some, each needs a picture whose
            // file can be read.
            for (const RoadWidgetElement& element : level->levelElements) {
                EXPECT_TRUE(readable(element.widgetSprite.Get()))
                    << level->name() << ", segment " << static_cast<int>(element.segmentType);
            }
        }
    }
}

}  // namespace
