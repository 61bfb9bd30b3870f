/*
 * Exercises two developer components by stepping a world frame by frame. MorphSystemTest wraps a
 * morph container: it passes on add and undo requests, logs the resulting changes, and raises a
 * repaint and advances a clock while an operation runs. RunnerTest takes a Level through begin
 * load, end load and run, and the global EventSender reports those steps to a probe. Both are also
 * checked without what they depend on, where they must log one error and do nothing else.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/devtools/MorphSystemTest.hpp"
#include "game/devtools/RunnerTest.hpp"
#include "game/dummy/MorphData.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/Level.hpp"
#include "game/flow/LevelCallbacks.hpp"
#include "tests/game/dummy/MorphTestRig.hpp"

using namespace splice;

namespace {

// Keeps the Info messages in order, so warnings and errors do not disturb comparisons with an
// exact list.
std::vector<std::string> Messages(const engine::LogCapture& log) {
    std::vector<std::string> messages;
    for (const engine::LogEntry& entry : log.Entries()) {
        if (entry.level == engine::LogLevel::Info) {
            messages.push_back(entry.message);
        }
    }
    return messages;
}

class MorphSystemTestComponent : public splice::testing::MorphTestRig {
protected:
    MorphSystemTest& Make() {
        auto* tester = world.CreateGameObject("Tester").AddComponent<MorphSystemTest>();
        // The container is made when the component starts, so a test has to arrange or remove the
        // morph system before calling Make.
        world.StepFrames(1);  // starts it
        return *tester;
    }
};

}  // namespace

TEST_F(MorphSystemTestComponent, LogsTheContainersChangesAndTimesEachOperation) {
    MorphSystemTest& tester = Make();
    ASSERT_NE(tester.Container(), nullptr);
    ASSERT_NE(tester.Container()->Dummy(), nullptr);
    int repaints = 0;
    tester.OnRepaint.Subscribe([&] { ++repaints; });

    // Capture begins after Make, which keeps start-up messages out of the exact list below.
    engine::LogCapture log;
    ASSERT_TRUE(tester.AddMoprh(Record("FrogLegs")));
    EXPECT_FALSE(tester.AddMoprh(Record("SharkHead")));  // one operation at a time
    // The list is read after both calls, so it also shows that the refused SharkHead logged no
    // Info message. FrogLegs has taken the place of HumanLegs, which leaves three records.
    EXPECT_EQ(Messages(log),
              (std::vector<std::string>{"HumanBody", "HumanHead", "FrogLegs", "Change Data 3"}));
    // Withdraw 1 s, grow 1 s: 20 frames of 0.1 s raise a repaint each and count the time.
    RunFor(3.0f);
    EXPECT_EQ(tester.Container()->Process(), DummyContainerProcess::None);
    EXPECT_GE(repaints, 19);
    EXPECT_LE(repaints, 22);
    // The clock advances by one frame for each repaint, so 20 repaints at 0.1 s would read 2.0 s.
    EXPECT_NEAR(tester.TimeProcess, repaints * kFrame, 1e-4);
    const int afterAdd = repaints;
    RunFor(1.0f);
    EXPECT_EQ(repaints, afterAdd);  // nothing runs, nothing repaints

    // Drops the messages of the add, so the searches below can match only what the undo logged.
    log.Clear();
    ASSERT_TRUE(tester.Undo());
    EXPECT_FLOAT_EQ(tester.TimeProcess, 0.0f);  // the undo's own clock
    const std::vector<std::string> messages = Messages(log);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Undo FrogLegs"), messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "Restored HumanLegs"), messages.end());
    RunFor(3.0f);
    EXPECT_GT(tester.TimeProcess, 1.0f);

    ASSERT_TRUE(tester.AddMoprh(Record("SharkHead")));
    // UndoAll is refused while an operation runs, so the add is given ample time to settle first.
    RunFor(5.0f);
    ASSERT_TRUE(tester.UndoAll());
    EXPECT_FLOAT_EQ(tester.TimeProcess, 0.0f);
    RunFor(0.5f);
    // The tolerance allows one 0.1 s frame more or less, plus rounding.
    EXPECT_NEAR(tester.TimeProcess, 0.5f, 0.11f);
}

TEST_F(MorphSystemTestComponent, WithoutAMorphSystemItMakesNothingAndRefusesEverything) {
    // The system must be gone before Make, because the tester looks for it when it starts.
    world.DestroyImmediate(*system->gameObject());
    engine::LogCapture log;
    MorphSystemTest& tester = Make();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(tester.Container(), nullptr);
    EXPECT_FALSE(tester.AddMoprh(Record("FrogLegs")));
    EXPECT_FALSE(tester.Undo());
    EXPECT_FALSE(tester.UndoAll());
    // Further frames must pass without a container to work on.
    world.StepFrames(3);
}

namespace {

// Records the level callbacks with the frame each came in.
class LevelProbe : public ILevelBeginLoad, public ILevelEndLoad, public ILevelRun {
public:
    explicit LevelProbe(engine::World& world) : world_(world) {}
    void OnLevelBeginLoad(Level&) override { Note("begin"); }
    void OnLevelEndLoad(Level&) override { Note("end"); }
    void OnRunLevel(Level&) override { Note("run"); }

    std::vector<std::pair<std::string, std::int64_t>> calls;

private:
    // Stores the frame number with the name, so the test can check the gaps between callbacks as
    // well as their order.
    void Note(const char* what) { calls.emplace_back(what, world_.time().frameCount()); }
    engine::World& world_;
};

}  // namespace

TEST(RunnerTestComponent, BeginsEndsAndRunsTheLevelAFrameApartWithItsMorphs) {
    engine::World world(engine::WorldOptions{.seed = 1, .fixedFrameTime = 0.1f});
    auto* level = world.CreateGameObject("Level").AddComponent<Level>();
    LevelProbe probe(world);
    // Registered before the first frame so that the begin callback cannot be missed.
    EventSender::Global().Register(&probe);

    MorphData frogLegs;
    auto* runner = world.CreateGameObject("RunnerTest").AddComponent<RunnerTest>();
    // The level is assigned before the world is stepped, since the runner reports an error if it
    // starts without one.
    runner->level = level;
    runner->morphDatas = {&frogLegs};
    world.StepFrames(20);
    // The sender is global and the probe is local, so the probe is taken out before it goes out of
    // scope.
    EventSender::Global().Unregister(&probe);

    // Asserted, since the indexing below needs three entries.
    ASSERT_EQ(probe.calls.size(), 3u);
    EXPECT_EQ(probe.calls[0].first, "begin");
    EXPECT_EQ(probe.calls[1].first, "end");
    EXPECT_EQ(probe.calls[2].first, "run");
    // The begin waits 0.3 s (3 frames), then one frame; the end waits one frame, then one.
    EXPECT_GE(probe.calls[1].second - probe.calls[0].second, 4);
    EXPECT_GE(probe.calls[2].second - probe.calls[1].second, 2);
    EXPECT_TRUE(runner->Ran());
    ASSERT_EQ(level->PlayerMorphData().size(), 1u);
    EXPECT_EQ(level->PlayerMorphData()[0].Get(), &frogLegs);
}

TEST(RunnerTestComponent, WithoutALevelItSaysSoAndDoesNothing) {
    engine::World world;
    engine::LogCapture log;
    auto* runner = world.CreateGameObject("RunnerTest").AddComponent<RunnerTest>();
    world.StepFrames(5);
    EXPECT_FALSE(runner->Ran());
    // One error after five frames shows that the complaint is not repeated from frame to frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
