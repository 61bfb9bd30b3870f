/*
 * Stages a race scene by hand and saves four pictures of its decorations. SetUp installs a local
 * kit, then builds the morph system, the camera and road, the interface and three standing racers,
 * in an order where later steps use earlier ones. The test creates the decoration systems, sends
 * the level events itself instead of loading and running the level, and steps frames between
 * pictures so that animations can advance. The assertions cover that the pieces exist and that
 * SavePicture succeeds; how the pictures look is left to the eye.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiRenderPass.hpp"
#include "game/UI/UIScreens.hpp"
#include "game/data/Database.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/Level.hpp"
#include "game/progression/CounterWidget.hpp"
#include "game/progression/CurencyWidget.hpp"
#include "game/publisher/LocalOrvelKit.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/EmotionsSystem.hpp"
#include "game/runner/NickNameWidget.hpp"
#include "game/runner/NickNamesScreen.hpp"
#include "game/runner/NickNamesSystem.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathResultMessages.hpp"
#include "tests/game/support/ContentGlTest.hpp"
#include "tests/game/support/GameTexts.hpp"

using namespace splice;

namespace {

// The side comes from a plain field, so the scene can name its player without the setup that the
// real controller would need.
class ScreenshotRacer : public DummyController {
public:
    bool player = false;
    bool IsPlayer() const override { return player; }
};

// Three dummies on a strip of road with the race decorations from the real templates over
// them: name labels, the countdown, the DNA counter, an emoji over a bot, a screen emoji and a
// result message, drawn at 540x960 into /tmp/race_decor_*.png for looking at. Skips where no GL
// context can be made.
class RaceDecorScreenshotTest : public test::ContentGlTest {
protected:
    // At 0.02 s a frame, 50 stepped frames make one second of animation.
    RaceDecorScreenshotTest() : ContentGlTest(0.02f) {}

    void SetUp() override {
        ContentGlTest::SetUp();
        // Without a GL context nothing below is built. TearDown still works then, because
        // resetting an empty pointer does nothing.
        if (!Ready()) {
            return;
        }
        std::string error;
        kit = CreateLocalKit(test::WithGameTexts(), error);
        ASSERT_TRUE(kit) << error;
        kit->changeLanguage(OrvelLanguage::English);
        // Orvel gets a raw pointer while the fixture keeps ownership, so TearDown has to uninstall
        // the kit before the fixture destroys it.
        Orvel::Install(kit.get());
        // Has to follow Install, since the config is reached through the installed kit.
        Orvel::gameConfig().enabledDNA = 1;
        pass = engine::UiRenderPass::Attach(*world, *renderer);

        engine::GameObject& database = world->CreateGameObject("Database");
        database.AddComponent<Database>()->databaseCollection =
            assets.Find<DatabaseCollection>("GameDatabase");
        engine::GameObject& morphs = world->CreateGameObject("MorphSystem");
        // The morph system must exist before the racers are added, because AddRacer asks its
        // instance for their dummies.
        morphs.AddComponent<MorphSystem>()->dummyTemplate = assets.FindTemplate("Dummy");

        engine::GameObject& sun = world->CreateGameObject("Sun");
        sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        sun.AddComponent<engine::Light>();
        engine::GameObject& eye = world->CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        // The camera stands behind and above the racers, who are at z 3 to 5, and looks slightly
        // down at them along the road.
        eye.transform().SetPosition({0.0f, 3.4f, -5.0f});
        eye.transform().LookAt(glm::vec3(0.0f, 1.0f, 4.0f));
        auto* camera = eye.AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = {0.55f, 0.8f, 0.95f, 1.0f};
        engine::GameObject& road = world->CreateGameObject("Road");
        // The box is 0.2 thick and centred at y = -0.1, so its top lies at y = 0, where the racers
        // stand. Centred at z = 20 and 60 long, it runs from -10 to 50 and so begins behind the
        // camera.
        road.transform().SetPosition({0.0f, -0.1f, 20.0f});
        auto* shape = road.AddComponent<engine::MeshFilter>();
        shape->shape.kind = "box";
        shape->shape.size = {4.5f, 0.2f, 60.0f};
        shape->shape.color = {0.5f, 0.55f, 0.66f, 1.0f};
        road.AddComponent<engine::MeshRenderer>();

        ui = &world->CreateGameObject("UI");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        layer = Build<NickNamesScreen>("NickNamesScreen");
        counter = Build<CounterWidget>("CounterWidget");
        money = Build<CurencyWidget>("CurencyWidget");
        // Added last because the screen manager collects the elements already under the interface
        // root; a widget built later would be missed.
        ui->AddComponent<UIScreens>();

        engine::GameObject& levelObject = world->CreateGameObject("Level");
        level = levelObject.AddComponent<Level>();
        // The order fixes the indices that the test uses: 0 is the player, 1 the left bot and 2
        // the right bot.
        AddRacer(true, {0.0f, 0.0f, 3.0f});
        AddRacer(false, {-1.4f, 0.0f, 5.0f});
        AddRacer(false, {1.4f, 0.0f, 4.2f});
    }
    void TearDown() override {
        // The pass was attached to the world and the renderer, so it is released before either of
        // them goes.
        pass.reset();
        world.reset();
        Orvel::Install(nullptr);
        ContentGlTest::TearDown();
    }
    // Instantiates a template under the interface root. A missing template is reported with
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the null result then
    // stops the test at its first check.
    template <typename T>
    T* Build(const std::string& name) {
        const engine::Template* source = assets.FindTemplate(name);
        EXPECT_NE(source, nullptr) << name;
        engine::GameObject* root =
            source ? assets.Instantiate(*source, *world, &ui->transform()) : nullptr;
        return root ? root->GetComponent<T>() : nullptr;
    }
    // Like Build, but the object becomes a scene root and a missing template or component just
    // yields null, which the caller has to check.
    template <typename T>
    T* System(const std::string& name) {
        const engine::Template* source = assets.FindTemplate(name);
        engine::GameObject* root = source ? assets.Instantiate(*source, *world) : nullptr;
        return root ? root->GetComponent<T>() : nullptr;
    }
    void AddRacer(bool isPlayer, const glm::vec3& position) {
        engine::GameObject& object = world->CreateGameObject(isPlayer ? "Player" : "Bot");
        object.transform().SetPosition(position);
        object.AddComponent<PathMovement>();
        Dummy* dummy = MorphSystem::Instance()->CreateDummy(nullptr);
        // ASSERT leaves this helper alone, not SetUp, so after a failure the racer is absent from
        // `racers` while SetUp goes on.
        ASSERT_NE(dummy, nullptr);
        dummy->transform()->SetParent(&object.transform(), false);
        auto* racer = object.AddComponent<ScreenshotRacer>();
        racer->player = isPlayer;
        // Disabled, so that no steering runs and the racer stays at the position given, without a
        // path to follow.
        racer->SetEnabled(false);
        level->RegisterContoller(*racer);
        racers.push_back(racer);
    }
    void Shoot(const std::string& path) {
        // One frame is stepped first so that changes made just before the call are in the picture.
        // It also counts towards the timing of the animations.
        world->StepFrames(1);
        ASSERT_NO_FATAL_FAILURE(SavePicture(path, 20000u));
    }

    std::unique_ptr<LocalOrvelKit> kit;
    std::unique_ptr<engine::UiRenderPass> pass;
    engine::GameObject* ui = nullptr;
    NickNamesScreen* layer = nullptr;
    CounterWidget* counter = nullptr;
    CurencyWidget* money = nullptr;
    Level* level = nullptr;
    std::vector<ScreenshotRacer*> racers;
};

TEST_F(RaceDecorScreenshotTest, TheRaceDecorationsOverThreeRacers) {
    ASSERT_TRUE(layer && counter && money);
    NickNamesSystem* names = System<NickNamesSystem>("NickNamesSystem");
    EmotionsSystem* emotions = System<EmotionsSystem>("EmotionsSystem");
    PathResultMessages* messages = System<PathResultMessages>("PathResultMessages");
    ASSERT_TRUE(names && emotions && messages);
    // Sent after the systems are created, so that those which listen for the end of loading
    // receive it. Nothing else here would send it, as the level is never initialized.
    EventSender::Global().Execute<ILevelEndLoad>(
        [&](ILevelEndLoad& l) { l.OnLevelEndLoad(*level); });
    // The pickups lie side by side at z = 8, beyond the racers. Transform is asked for just to get
    // hold of the created object.
    for (float x : {-1.2f, 0.0f, 1.2f}) {
        engine::GameObject* pickup = System<engine::Transform>("DnaPickup")->gameObject();
        pickup->transform().SetPosition({x, 0.0f, 8.0f});
    }
    layer->Show(false);
    money->Show(false);
    money->AddValue();
    money->AddValue();
    counter->Show(true);
    counter->StartCounting(3, CounterWidget::WordType::Go, CounterWidget::AnchorType::Center);
    // With the frame that Shoot adds, the first picture is taken after 21 frames, or 0.42 s, early
    // in the count from 3.
    world->StepFrames(20);
    Shoot("/tmp/race_decor_countdown.png");
    // The second picture comes after 21 + 140 + 1 = 162 frames, or 3.24 s, to catch the word that
    // follows the numbers.
    world->StepFrames(140);
    Shoot("/tmp/race_decor_go.png");

    // The run is announced to the listeners without calling Run on the level, so the racers stay
    // in place for the pictures.
    EventSender::Global().Execute<ILevelRun>([&](ILevelRun& l) { l.OnRunLevel(*level); });
    // The emoji are attached to the head anchors of the two bots, while the next one belongs to
    // the screen and needs no racer.
    emotions->ShowEmoji(TypeEmoji::NegativeBot, *RacerHeadAnchor(*racers[1]), true);
    emotions->ShowEmoji(TypeEmoji::PositiveBot, *RacerHeadAnchor(*racers[2]), true);
    emotions->ShowScreenEmoji(TypeEmoji::Positive);
    messages->ShowMessage(true);
    world->StepFrames(30);
    Shoot("/tmp/race_decor_emotions.png");
    // The same object now shows the other result, 31 frames or 0.62 s after the first message, and
    // gets 30 frames to appear before the last picture.
    messages->ShowMessage(false);
    world->StepFrames(30);
    Shoot("/tmp/race_decor_oops.png");
}

}  // namespace
