#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/World.hpp"
#include "game/GameTypes.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/IngredientData.hpp"
#include "game/data/IngredientsDatabase.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/laboratory/Ingredient.hpp"
#include "game/laboratory/IngredientsBox.hpp"
#include "game/laboratory/Injector.hpp"
#include "game/laboratory/Laboratory.hpp"
#include "game/laboratory/LiquidSimulation.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/ContentSuite.hpp"

namespace splice::testing {

// The game's content (loaded once per suite) with a small ingredients database of its own
// (seven of the authored ingredients: Gorilla and Rocket epic, Shark, Bird and Gecko the wheel's
// prizes, Fortune the wheel flask), so that the flask sets do not follow content edits; a local kit
// whose ads close at once with the reward and whose analytics lines can be read, a player record in
// memory, and a world with the runtime root, a laboratory (with an injector and an ingredients box)
// and the database. The class-wide flask counters are reset for every test.
class FlaskTestRig : public test::ContentSuite {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite() {
        LoadContent(/*validate=*/false);

        auto ingredients = std::make_unique<IngredientsDatabase>();
        ingredients->SetName("FlaskTestIngredients");
        for (const char* name :
             {"Frog", "Cheetah", "Shark", "Bird", "Gecko", "Gorilla", "Rocket"}) {
            ingredients->datas.emplace_back(database->Find<IngredientData>(name));
        }
        for (const char* name : {"Gorilla", "Rocket"}) {
            ingredients->epicDatas.emplace_back(database->Find<IngredientData>(name));
        }
        for (const char* name : {"Shark", "Bird", "Gecko"}) {
            ingredients->fortuneDatas.emplace_back(database->Find<IngredientData>(name));
        }
        ingredients->fortuneData = database->Find<IngredientData>("Fortune");
        auto collection = std::make_unique<DatabaseCollection>();
        collection->SetName("FlaskTestDatabase");
        IngredientsDatabase* ownDatabase = ingredients.get();
        database->Add(std::move(ingredients));
        collection->databases.emplace_back(static_cast<IDatabase*>(ownDatabase));
        testCollection = static_cast<DatabaseCollection*>(&database->Add(std::move(collection)));
    }

    void SetUp() override {
        ContentSuite::SetUp();
        LocalKitSettings settings;
        settings.ads = LocalAdsMode::Reward;
        std::string error;
        kit = CreateLocalKit(settings, error);
        ASSERT_TRUE(kit) << error;
        Orvel::Install(kit.get());
        ResetFlaskStatics();

        world.CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            testCollection;
        engine::GameObject& root = world.CreateGameObject("Runtime");
        root.SetActive(false);
        engine::GameObject& labObject = world.CreateGameObject("Laboratory", &root.transform());
        laboratory = labObject.AddComponent<Laboratory>();
        injector =
            world.CreateGameObject("Injector", &labObject.transform()).AddComponent<Injector>();
        laboratory->injector = injector;
        runtime = root.AddComponent<Runtime>();
        root.SetActive(true);
    }

    void TearDown() override {
        world.StepFrames(1);
        ResetFlaskStatics();
        Orvel::Install(nullptr);
        ContentSuite::TearDown();
    }

    static void ResetFlaskStatics() {
        Ingredient::isPicked = false;
        Ingredient::countOfUsedIngredients = 0;
        Ingredient::adsCounter = 0;
        Ingredient::adsShowed = false;
        Ingredient::onEndMorph = false;
        Ingredient::OnPickAvailableIngredient.Clear();
        Injector::isActive = false;
        Injector::isBlockTouch = false;
    }

    // A box under the laboratory, set up as the carousel part's template sets it.
    IngredientsBox& MakeBox() {
        engine::GameObject& object =
            world.CreateGameObject("IngredientsBox", laboratory->transform());
        engine::GameObject& stash = world.CreateGameObject("Stash", &object.transform());
        IngredientsBox* box = object.AddComponent<IngredientsBox>();
        box->ingredientTemplate = database->FindTemplate("FlaskCommon");
        box->epicIngredientTemplate = database->FindTemplate("FlaskEpic");
        box->fortuneIngredientTemplate = database->FindTemplate("FlaskFortune");
        box->inactiveStash = &stash.transform();
        laboratory->ingredientsBox = box;
        return *box;
    }

    // One flask of the template, initialised with the named ingredient in that state.
    Ingredient& MakeFlask(const std::string& ingredient, IngredientType type,
                          const std::string& templateName = "FlaskCommon") {
        engine::Template* source = database->FindTemplate(templateName);
        EXPECT_NE(source, nullptr) << templateName;
        engine::GameObject* object = database->Instantiate(*source, world);
        Ingredient* flask = object->GetComponent<Ingredient>();
        flask->Initialize(Data(ingredient), type);
        return *flask;
    }

    IngredientData& Data(const std::string& name) {
        IngredientData* data = database->Find<IngredientData>(name);
        EXPECT_NE(data, nullptr) << name;
        return *data;
    }

    // Picks an open flask and lets the injector take it (one use counted), then has the injector
    // let go before it draws, so that the test plays the draw itself with GiveLiquid.
    void TakeWithoutDraw(Ingredient& flask) {
        flask.Pick();
        RunFor(0.35f);
        injector->StopTakeLiquid();
    }

    void RunFor(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // The kit's analytics lines that contain `part`.
    std::vector<std::string> Calls(const std::string& part) const {
        std::vector<std::string> found;
        for (const auto& line : kit->analytics().lines()) {
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    static inline DatabaseCollection* testCollection = nullptr;
    ScopedPlayerData playerData;
    std::unique_ptr<LocalOrvelKit> kit;
    engine::World world{engine::WorldOptions{.seed = 5, .fixedFrameTime = kFrame}};
    Runtime* runtime = nullptr;
    Laboratory* laboratory = nullptr;
    Injector* injector = nullptr;
};

}  // namespace splice::testing
