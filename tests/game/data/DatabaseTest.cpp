/*
 * Checks how a typed lookup finds a database: Database::GetCollection goes through the scene's
 * Database component to its DatabaseCollection and returns the first slot of the asked type, or
 * null. The fixture fills one collection with in-memory databases, and each test attaches it to a
 * Database component in its own way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/data/MorphsDatabase.hpp"

using namespace engine;
using namespace splice;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        collection.SetName("Collection");
        // The order matters: morphs stands first and ingredients before its double, so the results
        // show which slot won.
        collection.databases = {&morphs, &ingredients, &secondIngredients};
    }

    World world;
    DatabaseCollection collection;
    MorphsDatabase morphs;
    IngredientsDatabase ingredients;
    IngredientsDatabase secondIngredients;
};

TEST_F(DatabaseTest, GetCollectionReturnsTheFirstDatabaseOfTheTypeOrNothing) {
    world.CreateGameObject("Database").AddComponent<Database>()->databaseCollection = &collection;

    EXPECT_EQ(Database::GetCollection<IngredientsDatabase>(), &ingredients);
    EXPECT_EQ(Database::GetCollection<MorphsDatabase>(), &morphs);
    // Every slot is an IDatabase, so asking for the base type yields whichever comes first.
    EXPECT_EQ(Database::GetCollection<IDatabase>(), &morphs);
    EXPECT_EQ(Database::GetCollection<LevelsDatabase>(), nullptr);
    EXPECT_EQ(collection.GetDatabase<LevelsDatabase>(), nullptr);
    EXPECT_EQ(Database::Instance()->DatabaseCollection(), &collection);
}

TEST_F(DatabaseTest, WithoutACollectionOrWithEmptySlotsNothingIsFound) {
    {
        // No Database in the scene: one is made, without a collection.
        EXPECT_EQ(Database::GetCollection<IngredientsDatabase>(), nullptr);
        EXPECT_NE(world.Find("[Database]"), nullptr);
    }
    auto gone = std::make_unique<LevelsDatabase>();
    collection.databases = {nullptr, gone.get(), &ingredients};
    // The slot stays in the list after its asset is gone. The lookup must pass over it as it does
    // over the null one, and still reach ingredients behind them.
    gone.reset();
    Database::Instance()->databaseCollection = &collection;
    EXPECT_EQ(Database::GetCollection<LevelsDatabase>(), nullptr) << "a destroyed asset";
    EXPECT_EQ(Database::GetCollection<IngredientsDatabase>(), &ingredients);
}

}  // namespace
