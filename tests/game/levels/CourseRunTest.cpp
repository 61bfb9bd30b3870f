/*
 * Plays whole courses in simulated time and checks that a racer arrives within a sensible
 * duration. The fixture installs the test kit and a fresh world, and RunCourse then builds one
 * course, sets a racer on its start and steps frames, answering each split that waits with the
 * same turn. The outcome comes back as a small record, which the test judges for the left and, if
 * the course forks, the right turn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "game/data/LevelsDatabase.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelData.hpp"
#include "game/flow/Runtime.hpp"
#include "game/publisher/Orvel.hpp"
#include "game/runner/DummyController.hpp"
#include "game/runner/PathFinishPedestals.hpp"
#include "game/runner/PathMovement.hpp"
#include "game/runner/PathSplit.hpp"
#include "game/runner/PathStart.hpp"
#include "tests/game/runner/CourseTestWorld.hpp"
#include "tests/game/support/ContentSuite.hpp"

using namespace engine;
using namespace splice;

namespace {

// Each step covers a twentieth of a second, so a simulated minute takes 1200 steps.
constexpr float kFrame = 0.05f;
// The defaults describe a run that never began, which is what RunCourse hands back when the course
// cannot be set up.
struct RaceRun {
    bool finished = false;
    float seconds = 0.0f;
    int forks = 0;
};

// A racer with the plain body runs every course of the level lists from the start to a finish,
// on the segments' own behaviours and abilities, taking the left or the right branch at every
// fork.
class CourseRunTest : public test::ContentSuite {
protected:
    void SetUp() override {
        ContentSuite::SetUp();
        EventSender::Global().Dispose();
        Orvel::Install(&kit);
        world = std::make_unique<World>(WorldOptions{.seed = 5, .fixedFrameTime = kFrame});
        GameObject& runtime = world->CreateGameObject("Runtime");
        runtime.AddComponent<Runtime>()->SetEnabled(false);  // no laboratory start
    }
    // The world goes first, while the kit is still installed, so that components being destroyed
    // never meet a missing publisher. The installed pointer is cleared before the kit itself dies
    // with the fixture.
    void TearDown() override {
        world.reset();
        Orvel::Install(nullptr);
        EventSender::Global().Dispose();
        ContentSuite::TearDown();
    }

    RaceRun RunCourse(const LevelData& data, RoadDirection turn) {
        RaceRun run;
        GameObject* root = database->Instantiate(*data.levelTemplate, *world);
        EXPECT_NE(root, nullptr);
        if (!root) {
            return run;
        }
        Level* level = root->GetComponent<Level>();
        PathStart* start = root->GetComponentInChildren<PathStart>(true);
        EXPECT_TRUE(level && start);
        if (!level || !start || !start->Path()) {
            return run;
        }
        GameObject& racer = world->CreateGameObject("Player");
        racer.transform().SetPosition(start->GetPosition(0.5f));
        racer.AddComponent<PathMovement>();
        auto* controller = racer.AddComponent<DummyController>();
        Dummy* body = world->CreateGameObject("PlayerBody").AddComponent<Dummy>();
        controller->Initialize(*level, *start->Path(), *body, true);
        level->RegisterContoller(*controller);
        level->Run();

        const auto finishes = root->GetComponentsInChildren<PathFinishPedestals>(true);
        const auto splits = root->GetComponentsInChildren<PathSplit>(true);
        // Gives up after 150 simulated seconds, 3000 frames, so a racer that gets stuck ends as an
        // unfinished run instead of hanging the test.
        const int limit = static_cast<int>(150.0f / kFrame);
        for (int frame = 0; frame < limit && !run.finished; ++frame) {
            world->StepFrames(1);
            for (PathSplit* split : splits) {
                // A split is answered only while it waits, and each answer counts as one fork
                // passed on the way. Forks on the branch not taken add nothing.
                if (split->IsWaitingForChoice()) {
                    split->Select(turn);
                    ++run.forks;
                }
            }
            for (PathFinishPedestals* finish : finishes) {
                for (DummyController* arrived : finish->FinishOrder()) {
                    // Only this racer's own arrival ends the run; others in the finish order are
                    // ignored.
                    run.finished |= arrived == controller;
                }
            }
            // Updated on every frame, so a failed run reports how long it was given. Ending in the
            // frame with index 499 gives 500 * 0.05 = 25 s.
            run.seconds = static_cast<float>(frame + 1) * kFrame;
        }
        world->DestroyImmediate(racer);
        world->DestroyImmediate(*root);
        world->StepFrames(1);
        return run;
    }

    test::CourseKit kit;
    std::unique_ptr<World> world;
};

TEST_F(CourseRunTest, TheRacerReachesAFinishOnEveryCourseWhicheverWayItTurns) {
    const auto* levels = database->Find<LevelsDatabase>("Levels");
    ASSERT_NE(levels, nullptr);
    std::vector<const LevelData*> seen;
    for (const LevelsContainer& container : levels->Datas()) {
        for (const auto& level : container.levels) {
            // Fight levels have no course, so they list no road elements either.
            if (level->levelElements.empty() ||
                std::find(seen.begin(), seen.end(), level.Get()) != seen.end()) {
                continue;
            }
            seen.push_back(level.Get());
            SCOPED_TRACE(level->name());
            for (RoadDirection turn : {RoadDirection::Left, RoadDirection::Right}) {
                const RaceRun run = RunCourse(*level, turn);
                EXPECT_TRUE(run.finished) << (turn == RoadDirection::Left ? "left" : "right")
                                          << ", stopped after " << run.seconds << " s";
                // A level is a short run: about 25 s at first, a minute at most later on.
                EXPECT_GT(run.seconds, 15.0f);
                // The opening level of a container gets the tighter limit of 32 s, the others 75
                // s. With the lower bound of 15 s this also catches a racer that is counted as
                // finished far too early.
                EXPECT_LT(run.seconds,
                          level.Get() == container.levels.front().Get() ? 32.0f : 75.0f);
                if (run.forks == 0) {
                    break;  // both turns run the same course
                }
            }
        }
    }
    EXPECT_GE(seen.size(), 15u);
}

}  // namespace
