/*
 * Plays authored races from loading to the podium and checks the outcome around the moments when
 * it saves pictures. SetUp installs the configuration and creates the scene objects and systems;
 * RunRace brings in the course, waits for loading, starts the level and polls for the finish; Step
 * advances the world and answers waiting forks on the way. The order matters, because the speed
 * balance reads its switch when it is created and the splits have to be collected before Step can
 * answer them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/data/Database.hpp"
#include "game/data/DatabaseCollection.hpp"
#include "game/dummy/Eye.hpp"
#include "game/dummy/MorphSystem.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/runner/CrownSystem.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/PathSplit.hpp"
#include "game/runner/TakePedestalBehaviour.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"
#include "tests/game/support/ContentGlTest.hpp"

using namespace splice;

namespace {

// Whole races on authored courses, drawn offscreen at the phone's half size:
// the start creates the racers, the crown follows the leader, the racers take the podium and
// the camera shows it. Pictures for looking at: /tmp/race_*.png and /tmp/fork_*.png. Skips
// where no GL context can be made.
class RaceFinishScreenshotTest : public test::ContentGlTest {
protected:
    RaceFinishScreenshotTest() : ContentGlTest(kFrame) {}

    // Length of a frame in seconds. It is static, so the constructor can hand it to the base
    // before this class's own members exist, and Step converts seconds to frames with the same
    // value.
    static constexpr float kFrame = 1.0f / 15.0f;

    void SetUp() override {
        EventSender::Global().Dispose();
        ContentGlTest::SetUp();
        if (!Ready()) {
            return;
        }
        pace.value = 8.0f;
        kit.config.finalPedestals = 1;
        kit.config.crownEnabled = 1;
        kit.config.speedBalanceSystem = 1;
        // The switches above are set before the systems at the end of this method are
        // instantiated: a SpeedBalanceHandler created while its switch is off deactivates its own
        // object.
        Orvel::Install(&kit);
        engine::GameObject& sun = world->CreateGameObject("Sun");
        sun.transform().SetLocalRotation(engine::Quaternions::Euler(50.0f, 150.0f, 0.0f));
        sun.AddComponent<engine::Light>()->intensity = 0.85f;
        engine::GameObject& eye = world->CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>()->farClipPlane = 200.0f;
        eye.AddComponent<Eye>();
        world->CreateGameObject("Runtime").AddComponent<Runtime>()->SetEnabled(false);
        world->CreateGameObject("Database").AddComponent<Database>()->databaseCollection =
            assets.Find<DatabaseCollection>("GameDatabase");
        auto* morphs = world->CreateGameObject("MorphSystem").AddComponent<MorphSystem>();
        morphs->dummyTemplate = assets.FindTemplate("Dummy");
        for (const char* system : {"CrownSystem", "SpeedBalanceHandler"}) {
            ASSERT_NE(assets.FindTemplate(system), nullptr) << system;
            assets.Instantiate(*assets.FindTemplate(system), *world);
        }
    }
    void TearDown() override {
        // The world goes first, while the configuration is still installed. The installed pointer
        // refers to a member of this fixture, so it is cleared before the fixture is destroyed.
        world.reset();
        Orvel::Install(nullptr);
        EventSender::Global().Dispose();
        ContentGlTest::TearDown();
    }

    // Converts seconds to whole frames and drops the remainder: 0.5 s at 1/15 s is 7.5, so 7
    // frames run. Forks are answered before each frame, so a split that starts waiting in one
    // frame gets its choice ahead of the next.
    void Step(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            for (PathSplit* split : splits) {
                if (split->IsWaitingForChoice()) {
                    split->Select(RoadDirection::Left);
                }
            }
            world->StepFrames(1);
        }
    }

    // Runs a whole race on the level's course (choosing the left road at every fork), saving
    // /tmp/<prefix>_start.png, /tmp/<prefix>_crown.png and /tmp/<prefix>_podium.png.
    void RunRace(const std::string& levelName, const std::string& prefix) {
        LevelData* data = assets.Find<LevelData>(levelName);
        ASSERT_NE(data, nullptr);
        engine::RenderSettings& settings = engine::RenderSettings::Of(*world);
        settings.fog = true;
        settings.fogColor = data->colorFog;
        settings.fogStartDistance = 25.0f;
        settings.fogEndDistance = 90.0f;
        settings.skybox = data->skybox;
        engine::GameObject* root = assets.Instantiate(*data->levelTemplate, *world);
        ASSERT_NE(root, nullptr);
        Level* level = root->GetComponent<Level>();
        ASSERT_NE(level, nullptr);
        splits = root->GetComponentsInChildren<PathSplit>(true);
        PathFinishPedestals* finish = root->GetComponentInChildren<PathFinishPedestals>(true);
        ASSERT_NE(finish, nullptr);

        MorphData* legs = assets.Find<MorphData>("FrogLegs");
        ASSERT_NE(legs, nullptr);
        engine::RoutineHandle loading = level->StartRoutine(level->BeginInitialize({legs}));
        // Initialization is a routine spread over frames, so the world has to advance before the
        // controllers can be counted.
        Step(0.5f);
        ASSERT_EQ(level->Controllers().size(), 3u) << "the player and two bots";
        ASSERT_NO_FATAL_FAILURE(SavePicture("/tmp/" + prefix + "_start.png", 3000u));

        // Racers at a phone race's pace, whatever the authored abilities give.
        for (const auto& controller : level->Controllers()) {
            static_cast<DummyController*>(controller.Get())->AddPropertyModify(pace);
        }
        level->Run();
        CrownSystem* crown = world->FindObjectOfType<CrownSystem>(false);
        ASSERT_NE(crown, nullptr);
        Step(3.0f);
        ASSERT_NE(crown->Crown(), nullptr);
        EXPECT_TRUE(crown->Crown()->activeSelf());
        ASSERT_NO_FATAL_FAILURE(SavePicture("/tmp/" + prefix + "_crown.png", 3000u));

        // Polls once per simulated second and stops early when three racers have arrived. The
        // limit of 120 keeps a racer that gets stuck from looping the test for ever; the size
        // check below then reports it.
        for (int second = 0; second < 120 && finish->FinishOrder().size() < 3; ++second) {
            Step(1.0f);
        }
        ASSERT_EQ(finish->FinishOrder().size(), 3u) << "every racer reaches the finish";
        Step(5.0f);
        EXPECT_EQ(kit.chunksCompleted, 1) << "the player's arrival wins the level";
        for (size_t place = 0; place < 3; ++place) {
            DummyController* racer = finish->FinishOrder()[place];
            // Places count from 1 here while the finish order and the behaviours are indexed from
            // 0, so index 0 asks for the pedestal of place 1.
            Pedestal* pedestal =
                finish->finishPedestals->PedestalOfPlace(static_cast<int>(place) + 1);
            const engine::AnimatorStateInfo state =
                racer->Dummy()->DummyAnimator()->Animator()->GetCurrentAnimatorStateInfo(0);
            EXPECT_TRUE(state.IsName(finish->behaviours[place]->finishAnimation))
                << "place " << place + 1 << " celebrates";
            EXPECT_EQ(racer->transform()->parent(), pedestal->RunnerAnchor())
                << "place " << place + 1;
        }
        ASSERT_NO_FATAL_FAILURE(SavePicture("/tmp/" + prefix + "_podium.png", 3000u));
    }

    test::CourseKit kit;
    std::vector<PathSplit*> splits;
    PropertyModifier pace;
};

TEST_F(RaceFinishScreenshotTest, TheRacersRunTheCourseAndTakeThePodiumUnderTheCamera) {
    if (!Ready()) {
        return;
    }
    ASSERT_NO_FATAL_FAILURE(RunRace("Level01", "race"));
}

TEST_F(RaceFinishScreenshotTest, OnACourseWithAForkEverybodyTakesTheChosenRoadToThePodium) {
    if (!Ready()) {
        return;
    }
    // A fatal assertion inside RunRace leaves just that function; the macro ends this test too, so
    // the splits are not examined after a broken race.
    ASSERT_NO_FATAL_FAILURE(RunRace("Level05", "fork"));
    // Without this check a course that has lost its forks would pass, since the loop below would
    // have nothing to test.
    ASSERT_FALSE(splits.empty());
    for (PathSplit* split : splits) {
        EXPECT_EQ(split->SelectedRoad(), RoadDirection::Left);
    }
}

}  // namespace
