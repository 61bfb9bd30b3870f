/*
 * Builds a small working fight around the game's loaded content, so that tests can drive fighters,
 * buttons and the level by stepping frames. Content is loaded once per suite; SetUp then makes a
 * kit, a world, the interface and the stage for each test, in that order, since later pieces point
 * to earlier ones. From there a test can place fighters by hand with MakeFighter or MakePair, or
 * call Begin to raise the level's begin-load event and read the outcome from the probe. Expected
 * damage and timings in the tests follow from the stats, durations and frame length set here.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentReport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/UI/TutorialsScreen.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/data/ScopedPlayerData.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/DummyCreator.hpp"
#include "game/dummy/Eye.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/fight/ComboMaker.hpp"
#include "game/fight/Fighter.hpp"
#include "game/fight/FighterHpBar.hpp"
#include "game/fight/FightingScreen.hpp"
#include "game/fight/FightingStage.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "game/laboratory/InputHandler.hpp"
#include "game/progression/CounterWidget.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "tests/game/support/ContentSuite.hpp"
#include "tests/game/support/GameTexts.hpp"

namespace splice::fighttest {

// Small templates of the fight's moving parts, so the tests do not depend on the authored
// arena and screens: a fighter with a stun effect, a super-hit button with its ring, glow and
// icon, and a pooled spark.
inline constexpr const char* kFightTestTemplates = R"json({
  "templates": [
    {"name": "FightTestStun", "root": {"name": "FightTestStun"}},
    {"name": "FightTestSpark", "root": {"name": "FightTestSpark"}},
    {"name": "FightTestFighter", "root": {"name": "FightTestFighter", "components": [
      {"type": "Fighter", "fields": {"stunFxTemplate": "FightTestStun"}}]}},
    {"name": "FightTestButton", "root": {"name": "FightTestButton", "components": [
      {"type": "RectTransform", "id": "panel", "fields": {"sizeDelta": [160, 160]}},
      {"type": "Image", "fields": {"color": [0.2, 0.2, 0.3, 1]}},
      {"type": "Button", "id": "button"},
      {"type": "HitButton", "fields": {"outline": {"ref": "glow"}, "iconImage": {"ref": "icon"},
        "cikleImage": {"ref": "ring"}, "panelScale": {"ref": "panel"},
        "button": {"ref": "button"}}}],
      "children": [
        {"name": "Ring", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [150, 150]}},
          {"type": "Image", "id": "ring", "fields": {"type": 1, "fillMethod": 2, "fillAmount": 0,
            "raycastTarget": false}}]},
        {"name": "Glow", "id": "glow", "active": false, "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [170, 170]}}]},
        {"name": "Icon", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [90, 90]}},
          {"type": "Image", "id": "icon", "fields": {"raycastTarget": false}}]}
      ]}}
  ]
})json";

// Hears the level's run and complete callbacks.
struct LevelProbe : ILevelRun, ILevelComplete {
    // Counts, not flags, so a test can tell a callback that came twice from one that came once.
    int runs = 0;
    int completes = 0;
    // World time of the latest call; -1 means the callback has not been heard, since world time
    // does not go below zero.
    double runAt = -1.0;
    double completeAt = -1.0;
    // Both callbacks read the clock through this pointer, so it has to be set before the probe is
    // registered. Begin() does so.
    engine::World* world = nullptr;
    void OnRunLevel(Level& /*level*/) override {
        ++runs;
        runAt = world->time().time();
    }
    void OnLevelComplete(Level& /*level*/) override {
        ++completes;
        completeAt = world->time().time();
    }
};

// The game's content (dummies, morphs, abilities, the dummy's animation set) with the test
// templates above, a local kit, a player record in memory, and a world with a main camera rig,
// the morph system, an interface (fight screen made here, the content's counter widget and
// tutorials) and a fight level holding a stage with a combo maker. The stage's slots are the
// player's at z = -2 and the bot's at z = 2; nothing is loaded until Begin().
class FightRig : public test::ContentSuite {
protected:
    // Length of one simulated frame, 50 to the second. The tests' time margins are a few
    // hundredths of a second, so a longer frame could push an event past the check that expects
    // it.
    static constexpr float kFrame = 0.02f;

    // GoogleTest runs this once per suite, not per test, so the tests of a suite share one
    // database and should not alter the assets in it.
    static void SetUpTestSuite() {
        LoadContent(/*validate=*/false);
        engine::ContentReport extra;
        // The test templates join the same database as the game's content, which lets FindTemplate
        // find both kinds by name. Assets are resolved after the document is in, because its
        // templates name one another: FightTestFighter refers to FightTestStun.
        database->LoadDocument(nlohmann::json::parse(kFightTestTemplates), "fight-test.json",
                               extra);
        database->ResolveAssets(extra);
    }

    void SetUp() override {
        ContentSuite::SetUp();
        std::string error;
        // The fixture owns the kit and hands Orvel a bare pointer below, so the kit has to outlive
        // its installation. TearDown withdraws it before the member is destroyed.
        kit = CreateLocalKit(test::WithGameTexts(), error);
        ASSERT_TRUE(kit) << error;
        kit->changeLanguage(OrvelLanguage::English);
        Orvel::Install(kit.get());
        // A fixed seed and a fixed frame time keep a run from depending on the speed of the
        // machine. The seed is read here, so a derived fixture that wants another one must set it
        // before calling this SetUp.
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.seed = seed, .fixedFrameTime = kFrame});
        engine::UiSystem::Of(*world).SetScreenSize({540.0f, 960.0f});

        engine::GameObject& camera = world->CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        // Off to the +x side of the fight, which runs along z. The dancing test relies on this: a
        // fighter that turns to the camera ends up facing +x.
        camera.transform().SetPosition({6.0f, 3.0f, 0.0f});
        camera.AddComponent<engine::Camera>();
        eye = camera.AddComponent<Eye>();

        world->CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            database->Find<DatabaseCollection>("GameDatabase");
        morphSystem = world->CreateGameObject("MorphSystem").AddComponent<MorphSystem>();
        morphSystem->dummyTemplate = database->FindTemplate("Dummy");
        ASSERT_NE(morphSystem->dummyTemplate.Get(), nullptr);
        // Kept as a member because MakeFighter and BuildStage both use it. A test may put another
        // controller here before making fighters.
        controller = database->Find<engine::AnimatorController>("DummyAnimatorController");
        ASSERT_NE(controller, nullptr);

        BuildInterface();
        BuildStage();
    }

    // Undoes SetUp in reverse. The event sender is global and outlives the test, so the probe must
    // leave it first, or the sender would keep a pointer to a destroyed object. The world goes
    // next, while the kit is still installed for whatever its objects do on destruction, and the
    // kit is withdrawn last.
    void TearDown() override {
        if (probeRegistered_) {
            EventSender::Global().Unregister(&probe);
        }
        world.reset();
        Orvel::Install(nullptr);
        ContentSuite::TearDown();
    }

    // Makes a child with a RectTransform, the base for the interface pieces built below. The
    // returned reference belongs to the world.
    engine::GameObject& AddRect(const std::string& name, engine::Transform& parent, glm::vec2 size,
                                glm::vec2 position = {0.0f, 0.0f}) {
        engine::GameObject& object = world->CreateGameObject(name, &parent);
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
        return object;
    }

    // Builds a bar under the fight screen, so `screen` has to be set before the call. The red
    // image is created before the fill, making it the earlier sibling.
    FighterHpBar* AddBar(const std::string& name, glm::vec2 position) {
        engine::GameObject& bar = AddRect(name, *screen->transform(), {400.0f, 50.0f}, position);
        auto* hp = bar.AddComponent<FighterHpBar>();
        engine::GameObject& red = AddRect("Red", bar.transform(), {400.0f, 40.0f});
        hp->redFillImage = red.AddComponent<engine::Image>();
        engine::GameObject& fill = AddRect("Fill", bar.transform(), {400.0f, 40.0f});
        hp->fillImage = fill.AddComponent<engine::Image>();
        engine::GameObject& label = AddRect("Hp", bar.transform(), {100.0f, 40.0f});
        hp->hpText = label.AddComponent<engine::Text>();
        hp->fillLerpSpeed = 5.0f;
        // Starts invisible at zero scale; a fighter's Initialize makes its bar grow in, which the
        // tests check after 0.4 s.
        bar.transform().SetLocalScale(glm::vec3(0.0f));
        return hp;
    }

    // Makes the canvas first, then the fight screen with its bars and buttons, and last the
    // content's own counter and tutorials. The order matters where a piece is parented to, or
    // assigned into, an earlier one.
    void BuildInterface() {
        ui = &world->CreateGameObject("UI");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        ui->AddComponent<engine::GraphicRaycaster>();
        world->CreateGameObject("InputHandler").AddComponent<InputHandler>();

        engine::GameObject& screenObject = AddRect("FightingScreen", ui->transform(), {0, 0});
        // Anchors at opposite corners together with a zero sizeDelta stretch the screen over its
        // whole parent.
        screenObject.GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        screenObject.AddComponent<engine::CanvasGroup>();
        screen = screenObject.AddComponent<FightingScreen>();
        screen->group = screenObject.GetComponent<engine::CanvasGroup>();
        screen->playerHpBar = AddBar("PlayerHpBar", {-260.0f, 850.0f});
        screen->botHpBar = AddBar("BotHpBar", {260.0f, 850.0f});
        screen->superHitButtons =
            AddRect("SuperHitButtons", screenObject.transform(), {900.0f, 200.0f}, {0.0f, -700.0f})
                .GetComponent<engine::RectTransform>();
        auto addButton = [&](const std::string& name, glm::vec2 position) {
            engine::GameObject& object =
                AddRect(name, screenObject.transform(), {300.0f, 120.0f}, position);
            object.AddComponent<engine::Image>();
            return object.AddComponent<engine::Button>();
        };
        screen->saveButton = addButton("SaveButton", {-200.0f, -400.0f});
        screen->killButton = addButton("KillButton", {200.0f, -400.0f});

        const engine::Template* counterTemplate = database->FindTemplate("CounterWidget");
        const engine::Template* tutorialsTemplate = database->FindTemplate("TutorialsScreen");
        // Checked before the templates are dereferenced below. A failed ASSERT leaves this
        // function at once, so the pointers after it would stay null.
        ASSERT_TRUE(counterTemplate && tutorialsTemplate);
        counter = database->Instantiate(*counterTemplate, *world, &ui->transform())
                      ->GetComponent<CounterWidget>();
        tutorials = database->Instantiate(*tutorialsTemplate, *world, &ui->transform())
                        ->GetComponent<TutorialsScreen>();
        ASSERT_TRUE(counter && tutorials);
        screens = ui->AddComponent<UIScreens>();
    }

    // Fills in what the stage and the combo maker would otherwise get from authored data. It
    // creates no fighters: the slots are only descriptions, which the stage uses once the level
    // begins to load.
    void BuildStage() {
        engine::GameObject& levelObject = world->CreateGameObject("FightLevel");
        level = levelObject.AddComponent<Level>();
        level->levelType = LevelType::Fight;
        engine::GameObject& stageObject =
            world->CreateGameObject("Stage", &levelObject.transform());
        combo = stageObject.AddComponent<ComboMaker>();
        stageObject.AddComponent<DummyCreator>();
        stage = stageObject.AddComponent<FightingStage>();
        stage->fighterTemplate = database->FindTemplate("FightTestFighter");
        stage->fightingAnimatorController = controller;

        // The moves name no animation of the dummy's set, so a hit lands after its duration
        // unless a test plays its impact frame.
        combo->templateButton = database->FindTemplate("FightTestButton");
        // The last two numbers are the damage multiplier and the duration in seconds. With an
        // attackStrength of 10, either move takes 10 x 1 = 10 health, 0.5 s after it starts.
        combo->hitsList = {ComboMaker::Hit{1, "TestJab", 1.0f, 0.5f},
                           ComboMaker::Hit{2, "TestHook", 1.0f, 0.5f}};
        // Gives a super hit to every ability of the Fighting type, and to FlySpeed, which is let
        // in by name so that the flying strike is covered too.
        for (PropertyData* ability : database->FindAll<PropertyData>()) {
            if (ability->defaultValue.propertyType == PropertyType::Fighting ||
                ability->name() == "FlySpeed") {
                ComboMaker::SuperHit superHit;
                superHit.propertyData = ability;
                superHit.animationName = "TestSuper" + ability->name();
                // The share of a button's charge gained per step, so four steps fill it: 4 x 0.25
                // = 1.
                superHit.openedDelay = 0.25f;
                // 10 x 3 = 30 damage, exactly the full health given by Stats(), so one super hit
                // kills a fresh fighter.
                superHit.damageMultiplier = 3.0f;
                superHit.duration = 0.8f;
                combo->superHitsList.push_back(superHit);
            }
        }

        // The slots stand 4 apart, beyond the attackRange of 1.5, so the fighters have to walk
        // before they can strike.
        FightingStage::FighterSlot player;
        player.isPlayer = true;
        player.startPoint = {0.0f, 0.0f, -2.0f};
        player.fighterStats = Stats();
        FightingStage::FighterSlot bot;
        bot.startPoint = {0.0f, 0.0f, 2.0f};
        bot.fighterStats = Stats();
        stage->fighterSlots = {player, bot};
    }

    // Round numbers that keep the expected results easy to work out: three plain hits of 10 bring
    // 30 health to 0. Tests that need other values change a copy and pass it to MakeFighter.
    static FighterStats Stats() {
        FighterStats stats;
        stats.maxHealth = 30.0f;
        stats.attackStrength = 10.0f;
        stats.attackDelay = 1.0f;
        stats.movementSpeed = 2.0f;
        stats.attackRange = 1.5f;
        return stats;
    }

    // Starts the fight as a level's begin-load does, and listens to the level's callbacks.
    void Begin() {
        probe.world = world.get();
        // Begin() may be called again in the same test; without this check the probe could be
        // registered twice and count callbacks double.
        if (!probeRegistered_) {
            EventSender::Global().Register(&probe);
            probeRegistered_ = true;
        }
        EventSender::Global().Execute<ILevelBeginLoad>(
            [this](ILevelBeginLoad& listener) { listener.OnLevelBeginLoad(*level); });
    }

    // A fighter made from the test template with a real dummy, outside any battle.
    Fighter* MakeFighter(const std::string& name, glm::vec3 position, bool isPlayer,
                         FighterStats stats = Stats()) {
        // Parented to the stage because a fighter's behaviour looks for the ComboMaker among its
        // parents, and that component sits on the stage object.
        engine::GameObject* made = database->Instantiate(
            *database->FindTemplate("FightTestFighter"), *world, stage->transform());
        made->SetName(name);
        made->transform().SetLocalPosition(position);
        auto* fighter = made->GetComponent<Fighter>();
        // Passes whatever `controller` holds at this moment, so swapping it later does not affect
        // fighters already made.
        fighter->Initialize(morphSystem->CreateDummy(nullptr), stats, controller, isPlayer);
        return fighter;
    }

    // Two fighters facing each other, both Waiting.
    void MakePair(float gap = 1.0f) {
        // The default gap puts them at z = -0.5 and 0.5, well within the attackRange of 1.5, so no
        // approach is needed. Opponents are linked before the states change, leaving neither
        // fighter active without a target.
        left = MakeFighter("Left", {0.0f, 0.0f, -gap / 2}, true);
        right = MakeFighter("Right", {0.0f, 0.0f, gap / 2}, false);
        left->SetOpponent(right);
        right->SetOpponent(left);
        left->ChangeState(Fighter::FighterState::Waiting);
        right->ChangeState(Fighter::FighterState::Waiting);
    }

    // Straight-line distance between the two roots, height included.
    float Gap(const Fighter& a, const Fighter& b) const {
        return glm::length(a.transform()->position() - b.transform()->position());
    }

    // How many times the level was reported won to the publisher kit.
    int WinsReported() const {
        // Read from the text of the local kit's analytics log, so it covers the whole way from the
        // level's end to the publisher call.
        int wins = 0;
        for (const std::string& line : kit->analytics().lines()) {
            if (line.find("trackChunkCompleted") != std::string::npos) {
                ++wins;
            }
        }
        return wins;
    }

    PropertyData* Ability(const std::string& name) {
        auto* ability = database->Find<PropertyData>(name);
        // A missing ability fails the test but does not stop it; the caller then receives null.
        EXPECT_NE(ability, nullptr) << name;
        return ability;
    }
    static PropertyLinkModifier Modifier(PropertyData* ability) {
        PropertyLinkModifier modifier;
        modifier.propertyType = PropertyType::Fighting;
        modifier.linkProperty = ability;
        return modifier;
    }

    // Rounds to the nearest whole frame. Adding 0.5 before the cast matters because a float
    // quotient can fall just short: 0.46 / 0.02 might give 22.999, which would otherwise be cut to
    // 22 frames instead of 23.
    void RunFor(float seconds) { world->StepFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    double Now() const { return world->time().time(); }

    std::uint64_t seed = 11;
    std::unique_ptr<LocalOrvelKit> kit;
    ScopedPlayerData playerData;
    std::unique_ptr<engine::World> world;
    // This and the component pointers below are borrowed from the world, and are not valid once
    // TearDown has reset it.
    Eye* eye = nullptr;
    MorphSystem* morphSystem = nullptr;
    engine::AnimatorController* controller = nullptr;
    engine::GameObject* ui = nullptr;
    FightingScreen* screen = nullptr;
    CounterWidget* counter = nullptr;
    TutorialsScreen* tutorials = nullptr;
    UIScreens* screens = nullptr;
    Level* level = nullptr;
    FightingStage* stage = nullptr;
    ComboMaker* combo = nullptr;
    // Null until MakePair() runs; fighters made through MakeFighter alone are not stored here.
    Fighter* left = nullptr;
    Fighter* right = nullptr;
    LevelProbe probe;

private:
    // Remembers whether Begin() registered the probe, so that TearDown unregisters it only then.
    bool probeRegistered_ = false;
};

}  // namespace splice::fighttest
